/*
 * Holds the state behind the bookings screen and its move sheet, and runs the service requests
 * that change it. The requests are coroutines: they set their flags, emit changed(), wait for the
 * service, then store the answer and emit changed() again, which is the signal for the widgets to
 * redraw. Since the model can be destroyed or switched to another tab during a wait, a coroutine
 * checks a QPointer to itself before touching members again. Successful cancels, moves and answers
 * raise the calendar revision and reload the first page.
 */
#include "DozudOru/booking/pages/MyBookingsModel.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppRouter.h"
#include "ZazorKit/routes/Route.h"
#include "api/client/APIError.h"
#include "api/client/ZazorClient.h"
#include "api/schema/Schemas/MyBookingList.h"
#include "l10n/generated/Booking.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Guests.h"

MyBookingsModel::MyBookingsModel(BookingClient client, AppData* data, QObject* parent)
    : QObject(parent), client_(std::move(client)), data_(data), now_([] { return QDateTime::currentDateTimeUtc(); })
{
    if (data_) {
        connect(data_, &AppData::revisionChanged, this, [this](AppData::Revision which) {
            // Without started_, a calendar change would load the list for a screen that has not
            // been shown yet.
            if (which == AppData::Revision::calendar && started_)
                restart();
        });
    }
}

QUrl MyBookingsModel::serviceBase() const
{
    return BookingClients::serviceBase(client_);
}

void MyBookingsModel::start()
{
    started_ = true;
    restart();
}

void MyBookingsModel::restart()
{
    // The raised number makes earlier runs stale. If run 1 is still waiting when the calendar
    // changes, run 2 starts, and the answer of run 1 no longer matches screenRun_ and is dropped.
    loadPage(false, ++screenRun_);
}

void MyBookingsModel::setHistory(bool history)
{
    // A click on the tab already shown must not empty its list.
    if (history == history_)
        return;
    history_ = history;
    // Items and cursor belong to the tab being left. With loaded_ false as well, the view shows
    // its spinner until the new tab's first page is in.
    items_.clear();
    cursor_.reset();
    loaded_ = false;
    cancelling_.reset();
    moving_.reset();
    Q_EMIT changed();
    restart();
}

void MyBookingsModel::setOpenBooking(const std::optional<QString>& id)
{
    openBooking_ = id;
    Q_EMIT changed();
}

void MyBookingsModel::setCancelling(const std::optional<Booking>& booking)
{
    cancelling_ = booking;
    Q_EMIT changed();
}

void MyBookingsModel::dismissError()
{
    actionError_.reset();
    Q_EMIT changed();
}

void MyBookingsModel::openMove(const Booking& booking)
{
    // Times and failures left from an earlier sheet are cleared before moving_ is set and
    // announced, so the new sheet starts in its loading state.
    slots_.reset();
    slotsFailed_ = false;
    moveFailed_ = false;
    moving_ = booking;
    Q_EMIT changed();
}

void MyBookingsModel::closeMove()
{
    moving_.reset();
    Q_EMIT changed();
}

void MyBookingsModel::calendarChanged()
{
    if (data_)
        data_->raise(AppData::Revision::calendar);
}

QCoro::Task<> MyBookingsModel::load(bool more)
{
    // No run number is given, so a restart does not make this load stale; only a change of tab
    // does.
    return loadPage(more, std::nullopt);
}

QCoro::Task<> MyBookingsModel::loadPage(bool more, std::optional<quint64> screenRun)
{
    QPointer<MyBookingsModel> self(this);
    if (more && loading_)
        co_return;
    // The tab is noted before the wait, because history_ may have changed by the time the answer
    // arrives.
    const bool past = history_;
    loading_ = true;
    Q_EMIT changed();
    // A named copy: a conditional temporary inside the awaited call is not
    // kept alive reliably across the suspension by this compiler.
    std::optional<QString> cursor;
    if (more)
        cursor = cursor_;
    std::optional<Components::Schemas::MyBookingList> page;
    try {
        page = co_await client_().myBookings(cursor, MyBookingsRules::pageSize, past);
    } catch (...) {
        // Whatever failed, the screen says the list did not load and offers
        // to load it again; the error itself is not shown.
        page.reset();
    }
    // Past this point members are touched, and the model may have been destroyed during the wait.
    if (!self)
        co_return;
    const bool stale = history_ != past || (screenRun && *screenRun != screenRun_);
    if (!stale) {
        if (page) {
            items_ = MyBookingsRules::applyPage(items_, page->items, more, past, now_());
            cursor_ = page->nextCursor;
            failed_ = false;
        } else {
            // Items and cursor stay as they were, so a failed refresh keeps the earlier list on
            // screen.
            failed_ = true;
        }
        loaded_ = true;
    }
    // A load of the tab that was left must not end the loading state of the tab now shown.
    if (history_ == past)
        loading_ = false;
    Q_EMIT changed();
}

// The booking is taken by value, here and in the other actions, because it must outlive the wait,
// while the card that passed it is rebuilt in the meantime.
QCoro::Task<> MyBookingsModel::answer(Booking booking, bool accept)
{
    QPointer<MyBookingsModel> self(this);
    if (!booking.proposal)
        co_return;
    busy_ = true;
    Q_EMIT changed();
    bool ok = true;
    try {
        co_await client_().answerBookingProposal(booking.id, accept, booking.proposal->start);
    } catch (...) {
        ok = false;
    }
    if (!self)
        co_return;
    if (ok)
        calendarChanged();
    else
        actionError_ = L10n::Booking::Page::proposalChanged();
    // The list is reloaded after a refusal too, since the proposal on screen may be out of date.
    // busy_ stays set until that load ends, which keeps the old answer buttons disabled.
    co_await load(false);
    if (!self)
        co_return;
    busy_ = false;
    Q_EMIT changed();
}

QCoro::Task<> MyBookingsModel::openChat(Booking booking)
{
    QPointer<MyBookingsModel> self(this);
    busy_ = true;
    Q_EMIT changed();
    const std::optional<QString> thread = co_await BookingClients::meetingThread(client_, booking.id);
    if (!self)
        co_return;
    // Without AppData there is no router, so a thread that was found is then left unopened and no
    // error is shown.
    if (!thread)
        actionError_ = L10n::Guests::chatFailed();
    else if (data_)
        data_->router().open(Route::talkThread(*thread));
    busy_ = false;
    Q_EMIT changed();
}

QCoro::Task<> MyBookingsModel::remindBefore(QString bookingId, qint64 minutes)
{
    QPointer<MyBookingsModel> self(this);
    // Nothing is caught here: an exception passes to whoever awaits the task, and the list stays
    // unchanged.
    const Booking updated = co_await client_().remindBooking(bookingId, std::nullopt, minutes);
    if (self)
        replace(updated);
}

QCoro::Task<> MyBookingsModel::remindInMessenger(QString bookingId, bool on)
{
    QPointer<MyBookingsModel> self(this);
    std::optional<Booking> updated;
    try {
        updated = co_await client_().remindBooking(bookingId, on, std::nullopt);
    } catch (...) {
        updated.reset();
    }
    if (!self)
        co_return;
    if (updated) {
        replace(*updated);
    } else {
        actionError_ = L10n::Common::error();
        Q_EMIT changed();
    }
}

void MyBookingsModel::replace(const Booking& updated)
{
    items_ = MyBookingsRules::replaced(items_, updated);
    Q_EMIT changed();
}

QCoro::Task<> MyBookingsModel::cancel(Booking booking, Components::Schemas::BookingCancelReason reason)
{
    QPointer<MyBookingsModel> self(this);
    bool ok = true;
    try {
        co_await client_().cancelBooking(booking.id, reason);
    } catch (...) {
        ok = false;
    }
    if (!self)
        co_return;
    if (!ok) {
        actionError_ = L10n::Common::error();
        Q_EMIT changed();
        co_return;
    }
    // The booking leaves the list at once, without waiting for the reload below, and stays out of
    // it if that reload fails.
    items_ = MyBookingsRules::without(items_, booking.id);
    Q_EMIT changed();
    calendarChanged();
    co_await load(false);
}

QCoro::Task<> MyBookingsModel::loadSlots(Booking booking)
{
    QPointer<MyBookingsModel> self(this);
    // Only the failure flag is cleared. Times loaded before remain in slots_ until a new answer
    // replaces them.
    slotsFailed_ = false;
    Q_EMIT changed();
    std::optional<QList<Meeting>> options;
    try {
        options = co_await client_().bookingMoveOptions(booking.id);
    } catch (...) {
        options.reset();
    }
    if (!self)
        co_return;
    // A late answer for a sheet since opened for another booking is not this sheet's.
    if (moving_ && moving_->id != booking.id)
        co_return;
    if (options)
        slots_ = options;
    else
        slotsFailed_ = true;
    Q_EMIT changed();
}

QCoro::Task<> MyBookingsModel::move(Booking booking, Meeting meeting)
{
    QPointer<MyBookingsModel> self(this);
    // The second of two quick clicks ends here, so one move runs at a time.
    if (busy_)
        co_return;
    busy_ = true;
    moveFailed_ = false;
    Q_EMIT changed();
    std::optional<Booking> moved;
    try {
        moved = co_await client_().moveBooking(booking.id, meeting.start);
    } catch (...) {
        moved.reset();
    }
    if (!self)
        co_return;
    if (moved) {
        items_ = MyBookingsRules::afterMove(items_, booking.id, *moved);
        // With no booking being moved, the sheet has nothing left to show; the list already holds
        // the new time when this is announced.
        moving_.reset();
        Q_EMIT changed();
        calendarChanged();
        co_await load(false);
    } else {
        moveFailed_ = true;
        Q_EMIT changed();
        // The chosen time was not accepted, so the times are asked for again. moveFailed_ stays
        // set meanwhile and the sheet keeps its message above them.
        co_await loadSlots(booking);
    }
    if (!self)
        co_return;
    busy_ = false;
    Q_EMIT changed();
}
