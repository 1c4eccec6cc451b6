#include "DozudOru/mainwindow/SheetHeader.h"

#include "DozudOru/mainwindow/ThemedText.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButton.h"
#include "design-system/ui/ElidedLabel.h"
#include "l10n/generated/Common.h"

#include <QtGui/QPainter>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>

#include <algorithm>

namespace sheet_header {
constexpr int height = 52;
}  // namespace sheet_header

SheetHeader::SheetHeader(const QString& title, QWidget* parent)
    : QWidget(parent), title_(new ElidedLabel(title)), leading_(new QHBoxLayout), trailing_(new QHBoxLayout)
{
    setObjectName(QStringLiteral("sheet.header"));
    title_->setObjectName(QStringLiteral("sheet.title"));
    title_->setAlignment(Qt::AlignCenter);
    ThemedText::apply(title_, TypeScale::Style::headline, Theme::text());

    // The title stays centred on the whole bar whatever the buttons take.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(int(Theme::Space::l), 0, int(Theme::Space::m), 0);
    grid->addWidget(title_, 0, 0, Qt::AlignCenter);
    leading_->setSpacing(int(Theme::Space::s));
    grid->addLayout(leading_, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    trailing_->setSpacing(int(Theme::Space::s));
    grid->addLayout(trailing_, 0, 0, Qt::AlignRight | Qt::AlignVCenter);
    setFixedHeight(sheet_header::height);
}

QPushButton* SheetHeader::addDoneButton(const QString& objectName, std::function<void()> done)
{
    auto* button = new ZazorButton(ZazorButtonStyle::Kind::primary, L10n::Common::done(), this);
    button->setObjectName(objectName);
    button->setDefault(true);
    connect(button, &QPushButton::clicked, this, [done = std::move(done)] {
        if (done)
            done();
    });
    trailing_->addWidget(button);
    fitTitle();
    return button;
}

QPushButton* SheetHeader::addCancelButton(const QString& objectName, std::function<void()> cancel)
{
    auto* button = new QPushButton(L10n::Common::cancel(), this);
    button->setObjectName(objectName);
    button->setFlat(true);
    button->setAutoDefault(false);
    button->setShortcut(QKeySequence::Cancel);
    connect(button, &QPushButton::clicked, this, [cancel = std::move(cancel)] {
        if (cancel)
            cancel();
    });
    leading_->addWidget(button);
    fitTitle();
    return button;
}

void SheetHeader::addTrailing(QWidget* widget)
{
    widget->setParent(this);
    trailing_->addWidget(widget);
    fitTitle();
}

void SheetHeader::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitTitle();
}

void SheetHeader::fitTitle()
{
    // Centred on the bar, the title keeps clear of the wider side.
    const int side = std::max(leading_->sizeHint().width(), trailing_->sizeHint().width());
    const QMargins margins = layout()->contentsMargins();
    const int room = width() - margins.left() - margins.right() - 2 * (side + int(Theme::Space::s));
    title_->setMaximumWidth(std::max(title_->minimumSizeHint().width(), room));
}

QSize SheetHeader::sizeHint() const
{
    return {QWidget::sizeHint().width(), sheet_header::height};
}

void SheetHeader::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Theme::surface().current());
    painter.fillRect(QRect(0, height() - 1, width(), 1), Theme::border().current());
}
