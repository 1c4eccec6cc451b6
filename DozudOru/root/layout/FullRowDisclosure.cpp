#include "DozudOru/root/layout/FullRowDisclosure.h"

#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "design-system/Appearance.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "l10n/generated/Common.h"

#include <QtGui/QFontInfo>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

FullRowDisclosure::FullRowDisclosure(const QString& label, QWidget* content, std::optional<QString> headerID,
                                     QWidget* parent)
    : QWidget(parent), content_(content)
{
    auto* header = new QPushButton(this);
    header->setFlat(true);
    header->setCheckable(false);
    header->setMinimumHeight(NativeLayout::rowMinHeight);
    header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    header->setAccessibleName(label);
    if (headerID)
        header->setObjectName(*headerID);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    chevron_ = new QLabel(header);
    chevron_->setFixedWidth(14);
    chevron_->setAttribute(Qt::WA_TransparentForMouseEvents);
    text_ = new QLabel(label, header);
    text_->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(chevron_);
    row->addWidget(text_, 1);
    header_ = header;

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(header_);
    column->addWidget(content_);
    connect(header_, &QAbstractButton::clicked, this, [this] { setExpanded(!expanded_); });
    // The chevron and the symbol take the colours of a new appearance.
    connect(&Appearance::instance(), &Appearance::schemeChanged, this, &FullRowDisclosure::refresh);
    refresh();
}

void FullRowDisclosure::setHint(const QString& hint)
{
    if (!hint_) {
        hint_ = ThemedText::label(QString(), TypeScale::Style::footnote, Theme::textMuted());
        hint_->setParent(header_);
        hint_->setWordWrap(false);
        hint_->setAttribute(Qt::WA_TransparentForMouseEvents);
        header_->layout()->addWidget(hint_);
    }
    hint_->setText(hint);
    hint_->setVisible(!hint.isEmpty());
}

void FullRowDisclosure::setLabelFont(const QFont& font)
{
    text_->setFont(font);
    refresh();
}

void FullRowDisclosure::setSymbol(const QString& symbol)
{
    if (!symbol_) {
        symbol_ = new QLabel(header_);
        symbol_->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* row = static_cast<QHBoxLayout*>(header_->layout());
        row->insertWidget(row->indexOf(text_), symbol_);
    }
    symbolName_ = symbol;
    refresh();
}

QString FullRowDisclosure::chevron(bool expanded)
{
    return expanded ? "chevron.down"_sym : "chevron.forward"_sym;
}

void FullRowDisclosure::setExpanded(bool expanded)
{
    if (expanded == expanded_)
        return;
    expanded_ = expanded;
    refresh();
    Q_EMIT expandedChanged(expanded_);
}

void FullRowDisclosure::refresh()
{
    const int size = TypeScale::size(TypeScale::Style::caption);
    chevron_->setPixmap(SymbolTable::pixmap(chevron(expanded_), size, Theme::textMuted().current(),
                                            devicePixelRatioF()));
    if (symbol_) {
        const int labelSize = QFontInfo(text_->font()).pixelSize();
        symbol_->setPixmap(SymbolTable::pixmap(symbolName_, labelSize, Theme::text().current(), devicePixelRatioF()));
    }
    content_->setVisible(expanded_);
    header_->setAccessibleDescription(expanded_ ? L10n::Common::expanded() : L10n::Common::collapsed());
}
