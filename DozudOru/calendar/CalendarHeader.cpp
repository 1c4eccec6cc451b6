/*
 * Lays out the row above the calendar once and switches it between two looks by showing, hiding
 * and moving the same widgets. Presses leave as signals, with -1 and 1 as the steps of the two
 * arrows. The fixed texts come from retranslate(), which runs at construction and again on a
 * language change. The period's title is not among them, so the owner must pass it to present()
 * again when its wording changes.
 */
#include "DozudOru/calendar/CalendarHeader.h"

#include "DozudOru/calendar/CalendarWidgets.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ui/ElidedLabel.h"
#include "l10n/generated/Calendar.h"
#include "DozudOru/root/layout/ScreenToolButton.h"

#include <QtCore/QEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

CalendarHeader::CalendarHeader(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("calendar.header"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(int(Theme::Space::l), int(Theme::Space::s), int(Theme::Space::l), int(Theme::Space::s));
    layout->setSpacing(int(Theme::Space::s));
    back_ = ScreenToolButton::make(QStringLiteral("calendar.prev"), QStringLiteral("chevron.left"), this);
    forward_ = ScreenToolButton::make(QStringLiteral("calendar.next"), QStringLiteral("chevron.right"), this);
    title_ = new ElidedLabel(QString(), this);
    title_->setObjectName(QStringLiteral("calendar.periodTitle"));
    title_->setAlignment(Qt::AlignCenter);
    ThemedText::apply(title_, TypeScale::Style::headline, Theme::text());
    monthTitle_ = new QPushButton(this);
    monthTitle_->setObjectName(QStringLiteral("calendar.chooseDate"));
    monthTitle_->setFlat(true);
    monthTitle_->setFont(TypeScale::font(TypeScale::Style::headline));
    monthTitle_->setIcon(SymbolTable::icon(QStringLiteral("chevron.down"), Theme::text()));
    // A button draws its icon before its text; the reversed direction puts the chevron after the
    // title.
    monthTitle_->setLayoutDirection(Qt::RightToLeft);
    monthTitle_->setMinimumHeight(30);
    today_ = new QPushButton(this);
    today_->setObjectName(QStringLiteral("calendar.today"));
    today_->setFont(TypeScale::font(TypeScale::Style::subheadline));
    today_->setMinimumHeight(30);

    layout->addWidget(back_);
    // The only item with a stretch factor: while visible, the title takes the spare width between
    // the arrows.
    layout->addWidget(title_, 1);
    layout->addWidget(forward_);
    layout->addWidget(monthTitle_);
    // With factor 0 this spacer gets nothing while the plain title is visible. Once that title is
    // hidden, the spacer grows and pushes the Today button to the far end.
    layout->addStretch(0);
    layout->addWidget(today_);

    connect(back_, &QToolButton::clicked, this, [this] { Q_EMIT page(-1); });
    connect(forward_, &QToolButton::clicked, this, [this] { Q_EMIT page(1); });
    connect(monthTitle_, &QPushButton::clicked, this, &CalendarHeader::chooseDate);
    connect(today_, &QPushButton::clicked, this, &CalendarHeader::today);
    // Both calls touch the widgets and the layout, so they must come after everything above. The
    // row starts in the plain look with arrows and an empty title.
    retranslate();
    present(false, true, QString());
}

void CalendarHeader::present(bool world, bool arrows, const QString& title)
{
    // The world look shows the arrows whatever `arrows` says.
    back_->setVisible(world || arrows);
    forward_->setVisible(world || arrows);
    title_->setVisible(!world);
    title_->setText(title);
    monthTitle_->setVisible(world);
    // Both titles receive the text, whichever of them is visible.
    monthTitle_->setText(title);
    today_->setVisible(world);
    // In the world look both arrows lead and the title follows them.
    auto* row = static_cast<QHBoxLayout*>(layout());
    // Taking the arrow out first makes the positions the same whichever look was set before: the
    // rest is back, title, month title, spacer, Today. Index 1 then puts it right after the back
    // arrow, index 2 after the plain title. The widget itself stays a child of the row.
    row->removeWidget(forward_);
    row->insertWidget(world ? 1 : 2, forward_);
}

void CalendarHeader::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void CalendarHeader::retranslate()
{
    // No text is set on the arrows here, so the tooltip and the accessible name have to say what
    // they do.
    back_->setToolTip(L10n::Calendar::prev());
    back_->setAccessibleName(L10n::Calendar::prev());
    forward_->setToolTip(L10n::Calendar::next());
    forward_->setAccessibleName(L10n::Calendar::next());
    today_->setText(L10n::Calendar::today());
}
