/*
 * Keeps the state of a booking page as a guest sees it and runs the guest's requests against the
 * service. A control changes one or two fields and emits changed(); a request coroutine awaits the
 * service, writes an outcome line where it has one, and then reloads the page. Getters derive the
 * day groups, the move target and the chosen meeting afresh from the last loaded page, so nothing
 * derived can go stale. After an await a QPointer to the model is checked before members are
 * touched, since the page may have closed meanwhile.
 */
#include "DozudOru/booking/pages/PublicBookingModel.h"

#include "DozudOru/app/AppData.h"
#include "platform/clock/Clock.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/booking/google/GoogleCalendarReturn.h"
#include "DozudOru/booking/pages/BookingLinks.h"
#include "ZazorKit/routes/Route.h"
#include "api/client/APIError.h"
#include "api/client/ZazorClient.h"
#include "api/schema/Schemas/GoogleCalendarConnect.h"
#include "l10n/generated/Booking.h"
#include "l10n/generated/Common.h"

#include <QtGui/QGuiApplication>

using Components::Schemas::Booking;
using Components::Schemas::BookingCancelReason;
using Components::Schemas::GoogleCalendarConnect;
using Components::Schemas::Meeting;

namespace public_booking_model {

// Needs a non-null exception pointer, since rethrowing a null one is undefined. answer() meets
// this: it asks only when no booking came back, which means its catch block stored an error. An
// exception of another type counts as "not changed".
bool isProposalChanged(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const ZazorClient::APIError& refusal) {
        return refusal.code == QStringLiteral("proposal_changed");
    } catch (...) {
        return false;
    }
}

}  // namespace public_booking_model

PublicBookingModel::PublicBookingModel(BookingClient client, AppData* data, QString token, QObject* parent)
    : QObject(parent), client_(std::move(client)), data_(data), token_(std::move(token))
{
    watchApplication();
}

void PublicBookingModel::watchApplication()
{
    // Coming back to the program reloads the page, which picks up what the guest did elsewhere,
    // such as consent given in the browser.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            load();
    });
    if (!data_)
        return;
    // A flag already raised before the page came is not this page's news.
    googleFailedSeen_ = data_->googleCalendarFailed();
    connect(data_, &AppData::revisionChanged, this, [this](AppData::Revision which) {
        if (which == AppData::Revision::googleCalendar)
            load();
    });
    connect(data_, &AppData::changed, this, [this] {
        const bool raised = data_->googleCalendarFailed();
        // Only the step from lowered to raised counts. With the flag already up at the start, seen
        // is true and nothing is shown; once it drops, seen turns false and the next raise is
        // reported.
        const bool fresh = raised && !googleFailedSeen_;
        googleFailedSeen_ = raised;
        if (!fresh)
            return;
        setResult(L10n::Booking::Sheet::googleFailed(), true);
        // Lowered after the line is set, so the same failure is not left standing for later.
        data_->setGoogleCalendarFailed(false);
    });
}

PublicBookingRules::MoveTarget PublicBookingModel::moveTarget() const
{
    // Before the first load there are no limits to apply, so a started move is passed on alone.
    if (!page_)
        return {moving_, false};
    return PublicBookingRules::moveTarget(moving_, *page_);
}

bool PublicBookingModel::canBook() const
{
    return page_ && PublicBookingRules::canBook(*page_, moveTarget());
}

QList<BookingFormat::DayRecords<PublicBookingModel::Meeting>> PublicBookingModel::dayGroups() const
{
    if (!page_)
        return {};
    // Days are cut in the display zone, so switching zones can put a late meeting under another
    // day and change the index of a group.
    return BookingFormat::groupedByDay(page_->meetings, displayZone());
}

int PublicBookingModel::selectedDay() const
{
    return PublicBookingRules::selectedDay(dayGroups(), day_, picked_);
}

std::optional<PublicBookingModel::Meeting> PublicBookingModel::chosenMeeting() const
{
    return page_ ? PublicBookingRules::chosenMeeting(page_->meetings, picked_) : std::nullopt;
}

void PublicBookingModel::chooseDay(const QString& key)
{
    day_ = key;
    Q_EMIT changed();
}

void PublicBookingModel::pick(const QDateTime& start)
{
    // Picking the same time again takes the pick back. Either way the old outcome line goes, as it
    // spoke of an earlier attempt.
    if (picked_ == start)
        picked_.reset();
    else
        picked_ = start;
    result_.reset();
    Q_EMIT changed();
}

void PublicBookingModel::toggleZone()
{
    local_ = !local_;
    Q_EMIT changed();
}

void PublicBookingModel::startMove(const QString& bookingId)
{
    moving_ = bookingId;
    // The old pick is dropped so that the move needs a newly picked time. moving_ then stays set
    // until a booking or move succeeds, or a booking is cancelled.
    picked_.reset();
    result_.reset();
    Q_EMIT changed();
}

void PublicBookingModel::setCancelling(const std::optional<Booking>& booking)
{
    cancelling_ = booking;
    Q_EMIT changed();
}

// Emits changed() at once, so a caller that alters more state afterwards has to emit again.
void PublicBookingModel::setResult(const QString& text, bool failed)
{
    result_ = text;
    failed_ = failed;
    Q_EMIT changed();
}

void PublicBookingModel::calendarChanged()
{
    // Raises the calendar revision, not the googleCalendar one this model listens to, so it does
    // not trigger a load here.
    if (data_)
        data_->raise(AppData::Revision::calendar);
}

QCoro::Task<> PublicBookingModel::load()
{
    QPointer<PublicBookingModel> self(this);
    std::optional<Page> answer;
    try {
        answer = co_await client_().publicBooking(token_, true);
    } catch (...) {
        // A failed load is not reported; it just leaves no answer.
        answer.reset();
    }
    if (!self)
        co_return;
    if (answer)
        page_ = std::move(answer);
    // A failed reload keeps the page loaded earlier, so gone_ is true only while no load has ever
    // succeeded.
    gone_ = !page_;
    Q_EMIT changed();
}

QCoro::Task<> PublicBookingModel::connectGoogle()
{
    QPointer<PublicBookingModel> self(this);
    busy_ = true;
    Q_EMIT changed();
    bool opened = false;
    try {
        const ZazorClient client = client_();
        const GoogleCalendarConnect answer = co_await client.connectGoogleCalendar(QStringLiteral("/book/") + token_);
        // The consent page is the service's: only a secure address goes to the browser.
        const QUrl consent(answer.url, QUrl::StrictMode);
        // The expected return is registered before the browser opens, so an answer cannot arrive
        // ahead of it.
        if (BookingLinks::mayOpen(consent, client.baseURL()))
            GoogleCalendarReturn::shared().expect(consent);
        opened = BookingLinks::open(consent, client.baseURL());
    } catch (...) {
        opened = false;
    }
    if (!self)
        co_return;
    if (!opened)
        setResult(L10n::Booking::Sheet::googleFailed(), true);
    busy_ = false;
    Q_EMIT changed();
}

QCoro::Task<> PublicBookingModel::book()
{
    QPointer<PublicBookingModel> self(this);
    // Looked up again in the current page: a pick that was taken or delisted by a reload gives no
    // meeting, and nothing is sent.
    const std::optional<Meeting> meeting = chosenMeeting();
    if (!meeting || busy_)
        co_return;
    // Fixed before the await, because a reload or a click during the request can change the
    // target, and the outcome text must match what was sent.
    const std::optional<QString> target = moveTarget().replaced;
    busy_ = true;
    Q_EMIT changed();
    std::optional<Booking> made;
    try {
        const ZazorClient client = client_();
        if (target)
            made = co_await client.moveBooking(*target, meeting->start);
        else
            made = co_await client.createBooking(token_, meeting->start);
    } catch (...) {
        made.reset();
    }
    if (!self)
        co_return;
    if (made) {
        const QString when = PublicBookingRules::whenText(made->start, displayZone());
        setResult(target ? L10n::Booking::Page::moved(when) : L10n::Booking::Page::booked(when), false);
        // Cleared on success alone. After a refusal the pick and the move stay, and the reload
        // below decides whether the picked time can still be booked.
        picked_.reset();
        moving_.reset();
        calendarChanged();
    } else {
        setResult(target ? L10n::Booking::Page::takenKeep() : L10n::Booking::Page::taken(), true);
    }
    co_await load();
    if (!self)
        co_return;
    // Released after the reload, so the controls stay disabled until the fresh page is in place.
    busy_ = false;
    Q_EMIT changed();
}

// The booking is taken by value: the coroutine outlives the click, and a reload replaces the page
// the booking came from.
QCoro::Task<> PublicBookingModel::answer(Booking booking, bool accept)
{
    QPointer<PublicBookingModel> self(this);
    if (!booking.proposal)
        co_return;
    busy_ = true;
    Q_EMIT changed();
    std::optional<Booking> answered;
    std::exception_ptr error;
    try {
        // The proposed start is sent along with the answer, so it refers to the suggestion the
        // guest was looking at. A refusal with proposal_changed gets its own text below.
        answered = co_await client_().answerBookingProposal(booking.id, accept, booking.proposal->start);
    } catch (...) {
        error = std::current_exception();
    }
    if (!self)
        co_return;
    if (answered) {
        setResult(accept ? L10n::Booking::Page::moved(PublicBookingRules::whenText(answered->start, displayZone()))
                         : L10n::Booking::Page::proposalDeclined(),
                  false);
        calendarChanged();
    } else {
        setResult(public_booking_model::isProposalChanged(error) ? L10n::Booking::Page::proposalChanged()
                                                                 : L10n::Booking::Page::takenKeep(),
                  true);
    }
    co_await load();
    if (!self)
        co_return;
    busy_ = false;
    Q_EMIT changed();
}

QCoro::Task<> PublicBookingModel::openMeeting(Booking booking)
{
    QPointer<PublicBookingModel> self(this);
    busy_ = true;
    Q_EMIT changed();
    const std::optional<QString> thread = co_await BookingClients::meetingThread(client_, booking.id);
    if (!self)
        co_return;
    // Cleared before either branch, so the changed() of setResult() or the one below also enables
    // the controls again.
    busy_ = false;
    if (!thread) {
        setResult(L10n::Common::error(), true);
        co_return;
    }
    Q_EMIT changed();
    // Copied to the stack because the signal may lead to this model being deleted; from here on no
    // member is read.
    QPointer<AppData> data = data_;
    Q_EMIT dismissRequested();
    if (data)
        data->router().open(Route::talkThread(*thread));
}

QCoro::Task<> PublicBookingModel::cancel(Booking booking, BookingCancelReason reason)
{
    QPointer<PublicBookingModel> self(this);
    try {
        co_await client_().cancelBooking(booking.id, reason);
    } catch (...) {
        // A refused cancel leaves the state untouched and skips the reload.
        co_return;
    }
    if (!self)
        co_return;
    // Ends a running move, so the next picked time is not sent as a move of a booking that no
    // longer stands.
    moving_.reset();
    Q_EMIT changed();
    calendarChanged();
    co_await load();
}

QCoro::Task<> PublicBookingModel::remindBefore(QString bookingId, qint64 minutes)
{
    QPointer<PublicBookingModel> self(this);
    // Not caught here: an error leaves through the task to whoever awaits it, and the reload is
    // skipped.
    co_await client_().remindBooking(bookingId, std::nullopt, minutes);
    if (self)
        co_await load();
}

QCoro::Task<> PublicBookingModel::remindInMessenger(QString bookingId, bool on)
{
    QPointer<PublicBookingModel> self(this);
    try {
        co_await client_().remindBooking(bookingId, on, std::nullopt);
    } catch (...) {
        // Unlike remindBefore(), a failure ends here, with no reload and no error passed on.
        co_return;
    }
    if (self)
        co_await load();
}
