/*
 * Lists bookings in a scrolling sheet, one section each, with the chat actions that the signed-in
 * user may take. The static helpers decide from the booking's data which actions a section gets
 * and which thread belongs to it. Opening a chat asks the server for the meeting, then either
 * closes the sheet and routes to the thread or shows a failure line. One busy flag covers the
 * whole sheet, so a single request runs at a time.
 */
#include "DozudOru/calendar/grids/CalendarBookingDetail.h"

#include "l10n/engine/Formatter.h"
#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/calendar/grids/CalendarBookingAvatar.h"
#include "DozudOru/guests/ItemParticipationChatMenu.h"
#include "DozudOru/mainwindow/SheetHeader.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "l10n/engine/L10n.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/generated/Booking.h"
#include "l10n/generated/Guests.h"
#include "l10n/generated/Talk.h"

#include <QCoro/QCoroTask>
#include <QtCore/QPointer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

using Components::Schemas::Booking;

CalendarBookingDetail::CalendarBookingDetail(AppData& data, QList<Booking> bookings, QWidget* parent)
    : QWidget(parent), data_(data), bookings_(std::move(bookings))
{
    setObjectName(QStringLiteral("calendar.bookingDetail"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* header = new SheetHeader(L10n::Booking::Row::title());
    header->addDoneButton(QStringLiteral("calendar.bookingDetail.done"), [this] { SheetHost::dismissSheet(this); });
    column->addWidget(header);

    auto* list = new QWidget;
    auto* rows = new QVBoxLayout(list);
    const int pad = int(Theme::Space::l);
    rows->setContentsMargins(pad, pad, pad, pad);
    rows->setSpacing(int(Theme::Space::l));
    // The loop must read the member: the parameter has been moved from by now.
    for (const Booking& booking : bookings_)
        rows->addWidget(section(booking));
    // All sections share this one line, which stays hidden until opening a chat fails.
    failure_ = new QLabel(L10n::Talk::sendFailed(), list);
    ThemedText::apply(failure_, TypeScale::Style::body, Theme::danger());
    failure_->hide();
    rows->addWidget(failure_);
    // The stretch takes up spare height, so a short list stays at the top.
    rows->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // The content follows the width of the scroll area instead of keeping its own size.
    scroll->setWidgetResizable(true);
    scroll->setWidget(list);
    column->addWidget(scroll, 1);
}

bool CalendarBookingDetail::offersChat(const Booking& booking)
{
    // Either sign is enough, and a missing flag counts as false: a booking without it still offers
    // the chat when its meeting mode is `zazor`.
    return booking.chatAvailable.value_or(false)
        || (booking.meeting && booking.meeting->mode == Components::Schemas::BookingMeetingMode::zazor);
}

bool CalendarBookingDetail::offersChatMenu(const Booking& booking, const QString& userId)
{
    // The menu is for the two parties of the booking. The empty check keeps a missing user id from
    // matching an empty id in the booking.
    return !userId.isEmpty() && (userId == booking.host.userId || userId == booking.person.userId);
}

std::optional<QString> CalendarBookingDetail::threadOf(const Booking& booking)
{
    // The booking's own thread wins: with "t1" here and "t2" on the meeting, the result is "t1".
    if (booking.chatThreadId)
        return booking.chatThreadId;
    if (booking.meeting && booking.meeting->threadId)
        return booking.meeting->threadId;
    return std::nullopt;
}

QWidget* CalendarBookingDetail::section(const Booking& booking)
{
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("calendar.bookingDetail.") + booking.id);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::s));
    auto* title = new QLabel(booking.title, box);
    ThemedText::apply(title, TypeScale::Style::headline, Theme::text());
    column->addWidget(title);

    auto* row = new QHBoxLayout;
    row->addWidget(new CalendarBookingAvatar(booking.person, 28, box));
    // A booker without a name is shown under the general guest title.
    auto* name = new QLabel(booking.person.name.value_or(L10n::Guests::title()), box);
    ThemedText::apply(name, TypeScale::Style::body, Theme::text());
    row->addWidget(name, 1);
    const L10n::Formatter formatter;
    // The date with its year; the two times each whole, also past midnight.
    auto* when = new QLabel(formatter.dayMonthYear(formatter.dateOf(booking.start)) + QLatin1Char('\n')
                                + formatter.time(booking.start) + QStringLiteral(" \u2013 ") + formatter.time(booking.end),
                            box);
    when->setObjectName(QStringLiteral("calendar.bookingDetail.when"));
    when->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ThemedText::apply(when, TypeScale::Style::body, Theme::textMuted());
    row->addWidget(when);
    column->addLayout(row);

    if (offersChatMenu(booking, data_.userId())) {
        // The user is the guest when they are the booker. Someone who is both host and booker is
        // treated as the guest.
        const bool guest = data_.userId() == booking.person.userId;
        column->addWidget(ItemParticipationChatMenu::forBooking(data_.client(), data_.router(), booking, guest,
                                                                [this] { SheetHost::dismissSheet(this); }, box),
                          0, Qt::AlignLeft);
    }
    if (offersChat(booking)) {
        auto* chat = new QPushButton(SymbolTable::icon(u"bubble.left", Theme::primary()), L10n::Booking::Page::openChat(),
                                     box);
        chat->setObjectName(QStringLiteral("calendar.bookingDetail.chat.") + booking.id);
        // The handler keeps its own copy of the booking, so it doesn't depend on the reference
        // passed to this method.
        connect(chat, &QPushButton::clicked, this, [this, booking] { openMeetingChat(booking); });
        // Collected so that setBusy() can switch the buttons of all sections together.
        chatButtons_ << chat;
        column->addWidget(chat, 0, Qt::AlignLeft);
    }
    return box;
}

void CalendarBookingDetail::setBusy(bool busy)
{
    busy_ = busy;
    for (QPushButton* button : chatButtons_)
        button->setEnabled(!busy);
}

void CalendarBookingDetail::openMeetingChat(const Booking& booking)
{
    if (busy_)
        return;
    // This has to come before the coroutine starts, because its body runs at once up to the first
    // wait. If it finished without waiting, a later call here would leave the buttons disabled.
    setBusy(true);
    // Done closes the sheet at any time; a chat opened after that still
    // opens, through the application state that outlives the sheet.
    [](QPointer<CalendarBookingDetail> self, QPointer<AppData> data, ZazorClient client, QString id) -> QCoro::Task<> {
        // The coroutine captures nothing and takes all it needs as parameters. Those live in its
        // own frame, while a lambda's captures would be gone after the first wait.
        std::optional<QString> thread;
        try {
            thread = threadOf(co_await client.openBookingMeeting(id));
        } catch (const std::exception&) {
            // An error ends up the same as a reply without a thread: both leave `thread` empty and
            // are handled below.
            thread.reset();
        }
        // The sheet may be gone by now; a failure is then dropped silently, as there is nowhere to
        // show it.
        if (self) {
            self->setBusy(false);
            if (!thread) {
                // The sheet stays open with its buttons enabled again, so the user can retry.
                self->failed_ = true;
                self->failure_->show();
                co_return;
            }
            SheetHost::dismissSheet(self);
        }
        // `data` is checked on its own because it can disappear during the wait independently of
        // the sheet.
        if (thread && data)
            data->router().open(Route::talkThread(*thread));
    }(this, &data_, data_.client(), booking.id);
}
