/*
 * Builds the page for a stored item once, then fills it from the model's state in refresh. The
 * constructor does not call refresh, so title, failure text and calendar events stay empty until
 * the owner does. Opening and finishing are handed to the two callbacks, while sending files again
 * goes straight to the model.
 */
#include "DozudOru/calendar/quickadd/QuickAddCreatedView.h"

#include "DozudOru/booking/setup/CalendarCopyButton.h"
#include "DozudOru/calendar/quickadd/CalendarQuickAddModel.h"
#include "DozudOru/islands/ClampedLabel.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "ZazorKit/tasks/Calendar.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButton.h"
#include "l10n/generated/Calendar.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Item.h"
#include "l10n/generated/Voice.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

// Both callbacks are called without a check, so each must hold a function; an empty std::function
// would throw on the click.
QuickAddCreatedView::QuickAddCreatedView(CalendarQuickAddModel& model, std::function<void()> open,
                                         std::function<void()> done, QWidget* parent)
    : QWidget(parent), model_(model)
{
    setObjectName(QStringLiteral("quickAdd.created"));
    auto* column = new QVBoxLayout(this);
    const int inset = int(Theme::Space::l);
    column->setContentsMargins(inset, inset, inset, inset);
    column->setSpacing(inset);

    auto* badge = new QWidget;
    auto* badgeRow = new QHBoxLayout(badge);
    badgeRow->setContentsMargins(0, 0, 0, 0);
    badgeRow->setSpacing(int(Theme::Space::s));
    auto* check = new QLabel;
    const int size = TypeScale::size(TypeScale::Style::headline);
    // The check mark is drawn at the headline's size and for this screen's pixel ratio, so it
    // matches the text beside it.
    check->setPixmap(SymbolTable::pixmap(u"checkmark.circle.fill", size, Theme::primary().current(), devicePixelRatioF()));
    auto* made = new QLabel(L10n::Calendar::Copy::created());
    ThemedText::apply(made, TypeScale::Style::headline, Theme::primary());
    badgeRow->addWidget(check);
    badgeRow->addWidget(made, 1);
    column->addWidget(badge);

    // At most two whole lines of the title, the second ending in an
    // ellipsis when there is more.
    title_ = new ClampedLabel(2);
    title_->setObjectName(QStringLiteral("quickAdd.createdTitle"));
    ThemedText::apply(title_, TypeScale::font(TypeScale::Style::title3, QFont::DemiBold), Theme::text());
    column->addWidget(title_);

    open_ = new ZazorButton(ZazorButtonStyle::Kind::secondary);
    open_->setObjectName(QStringLiteral("quickAdd.openCreated"));
    // It names the title, which may be long: the button takes the sheet's
    // width and ends its text in an ellipsis rather than widening the sheet.
    open_->setMinimumWidth(1);
    // The callback is moved into the handler, which owns it for as long as the connection lasts.
    connect(open_, &QPushButton::clicked, this, [open = std::move(open)] { open(); });
    column->addWidget(open_);

    attach_ = new QPushButton(L10n::Item::Files::add());
    attach_->setObjectName(QStringLiteral("quickAdd.attachAgain"));
    // The model is the receiver, so Qt drops the connection when either the button or the model is
    // destroyed.
    connect(attach_, &QPushButton::clicked, &model_, &CalendarQuickAddModel::uploadAgain);
    column->addWidget(attach_, 0, Qt::AlignLeft);

    failure_ = new QLabel;
    failure_->setObjectName(QStringLiteral("quickAdd.createdFailure"));
    failure_->setWordWrap(true);
    ThemedText::apply(failure_, TypeScale::Style::footnote, Theme::danger());
    column->addWidget(failure_);

    // A copy of the new item's times into a calendar outside the program;
    // hidden while the item has none.
    copy_ = new CalendarCopyButton({}, this);
    copy_->setObjectName(QStringLiteral("quickAdd.calendarCopy"));
    column->addWidget(copy_, 0, Qt::AlignLeft);

    done_ = new ZazorButton(ZazorButtonStyle::Kind::primary, L10n::Common::done());
    done_->setObjectName(QStringLiteral("quickAdd.done"));
    connect(done_, &QPushButton::clicked, this, [done = std::move(done)] { done(); });
    column->addWidget(done_);
    // The stretch takes the spare height, keeping the rows together at the top.
    column->addStretch(1);
}

// Can be called at any time, even before an item exists: the title is then empty and the copy
// button gets no events.
void QuickAddCreatedView::refresh()
{
    const QuickAddState& state = model_.state();
    const QString title = state.created ? state.created->title : QString();
    title_->setFullText(title);
    open_->setText(L10n::Voice::openItem(title));
    // The button shows while files are left in the state, and stays visible but disabled during an
    // upload. With 2 files left and no upload running, it can be clicked to send them again.
    attach_->setVisible(!state.files.isEmpty());
    attach_->setEnabled(!state.uploading);
    // The label is hidden without a failure, and its text is cleared too, so an old message does
    // not linger.
    failure_->setVisible(state.failure.has_value());
    failure_->setText(state.failure.value_or(QString()));
    // Done is off while files are being sent and comes back when uploading ends, whether or not a
    // failure was reported.
    done_->setEnabled(!state.uploading);
    // The events are worked out anew from the created item at each refresh, in the current
    // calendar.
    copy_->setEvents(state.created ? CalendarCopy::item(*state.created, Calendar::current()) : QList<CalendarCopy>{});
}
