#include "DozudOru/root/layout/FullRowDisclosure.h"

#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "l10n/generated/Common.h"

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
    auto* text = new QLabel(label, header);
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(chevron_);
    row->addWidget(text, 1);
    header_ = header;

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(header_);
    column->addWidget(content_);
    connect(header_, &QAbstractButton::clicked, this, [this] { setExpanded(!expanded_); });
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
    content_->setVisible(expanded_);
    header_->setAccessibleDescription(expanded_ ? L10n::Common::expanded() : L10n::Common::collapsed());
}
