/*
 * Keeps the state of one item's booking sheet and runs its requests as coroutines on the session's
 * client. An action typically raises busy, awaits the service, then awaits load(), which reads the
 * page, preview, bookings and call setting again, and lowers busy last. The model can be destroyed
 * during any co_await, so a QPointer to it is taken beforehand and tested before members are
 * touched again. Views follow changed(); several fields are often set directly so that one signal
 * announces them together.
 */
#include "DozudOru/booking/setup/BookingSetupModel.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/booking/google/GoogleCalendarReturn.h"
#include "DozudOru/booking/pages/BookingLinks.h"
#include "DozudOru/booking/setup/BookingFormat.h"
#include "DozudOru/booking/pages/PublicBookingRules.h"
#include "DozudOru/booking/setup/BookingSetupRules.h"
#include "ZazorKit/routes/Route.h"
#include "ZazorKit/session/Session.h"
#include "api/client/APIError.h"
#include "api/schema/Schemas/BlockBookerResult.h"
#include "api/schema/Schemas/BookingLink.h"
#include "api/schema/Schemas/BookingPreview.h"
#include "api/schema/Schemas/GoogleCalendarConnect.h"
#include "api/schema/Schemas/GoogleCalendarStatus.h"
#include "api/schema/Schemas/ItemBookingList.h"
#include "api/schema/Schemas/TalkConfig.h"
#include "l10n/generated/Booking.h"
#include "l10n/generated/Common.h"

#include <QtGui/QClipboard>
#include <QtGui/QDesktopServices>
#include <QtGui/QGuiApplication>

using Components::Schemas::Booking;
using Components::Schemas::BookingCancelReason;
using Components::Schemas::BookingLink;
using Components::Schemas::BookingMeetingMode;
using Components::Schemas::BookingPreview;
using Components::Schemas::GoogleCalendarConnect;
using Components::Schemas::ItemBookingList;
using Components::Schemas::TalkConfig;

namespace booking_setup_model {

// Spaces and tabs at both ends; line breaks stay.
QString trimmedLink(const QString& text)
{
    // For a space, "x", a line break and a space, first stops at 1 and last at 3, which leaves "x"
    // and the line break. Text of blanks alone ends with first equal to last and gives an empty
    // string.
    qsizetype first = 0;
    qsizetype last = text.size();
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (first < last && blank(text[first]))
        ++first;
    while (last > first && blank(text[last - 1]))
        --last;
    return text.mid(first, last - first);
}

}  // namespace booking_setup_model

BookingSetupModel::BookingSetupModel(Session& session, AppData* data, QString itemId, Page page, Step step,
                                     QObject* parent)
    : QObject(parent), session_(&session), data_(data), itemId_(std::move(itemId)), page_(std::move(page)),
      step_(step), now_([] { return QDateTime::currentDateTimeUtc(); }), open_([](const QUrl& url) {
          // Each caller asks BookingLinks first, for the kind of address it
          // opens (a meeting link, the consent page).
          QDesktopServices::openUrl(url);
      })
{
    // Nothing is requested here: the page handed in is what the sheet shows until the first
    // load(). Session and data are held by QPointer, not owned, and turn null if they go first.
    followApplication();
}

// Coming back to the application (from the browser's consent page, say) and
// a confirmed or failed calendar connection reload the sheet or tell it.
void BookingSetupModel::followApplication()
{
    // The task load() returns is dropped on purpose: a QCoro task starts at once and runs on
    // without being awaited. With this as context, the connection ends together with the model.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            load();
    });
    if (!data_)
        return;
    connect(data_, &AppData::revisionChanged, this, [this](AppData::Revision which) {
        if (which == AppData::Revision::googleCalendar)
            load();
    });
    connect(data_, &AppData::changed, this, [this] {
        // The flag is lowered before the notice is set, so a later changed() about something else
        // does not bring the same failure up again.
        if (data_ && data_->googleCalendarFailed()) {
            data_->setGoogleCalendarFailed(false);
            setNotice(L10n::Booking::Sheet::googleFailed());
        }
    });
}

// ---- State ------------------------------------------------------------------

void BookingSetupModel::setStep(Step step)
{
    // Setting the step already shown neither signals nor loads. Each real change to history reads
    // it again from its first page.
    if (step == step_)
        return;
    step_ = step;
    touch();
    if (step_ == Step::history)
        loadHistory(false);
}

void BookingSetupModel::setDay(const QString& day)
{
    day_ = day;
    touch();
}

void BookingSetupModel::setSelected(const std::optional<QDateTime>& start)
{
    selected_ = start;
    touch();
}

void BookingSetupModel::startMoving(const QString& bookingId)
{
    movingId_ = bookingId;
    // A time picked for one booking must not carry over to the next one being moved.
    moveTo_.reset();
    touch();
}

void BookingSetupModel::setMoveTo(const QDateTime& start)
{
    moveTo_ = start;
    touch();
}

void BookingSetupModel::setCancelling(const std::optional<Booking>& booking)
{
    cancelling_ = booking;
    touch();
}

void BookingSetupModel::setBlocking(const std::optional<Booking>& booking)
{
    blocking_ = booking;
    touch();
}

void BookingSetupModel::setMore(bool more)
{
    more_ = more;
    touch();
}

void BookingSetupModel::setReissue(bool reissue)
{
    reissue_ = reissue;
    touch();
}

void BookingSetupModel::setGuestDraft(const QString& text)
{
    guestDraft_ = text.left(guestNoteLimit);
}

void BookingSetupModel::setBusy(bool busy)
{
    busy_ = busy;
    touch();
}

void BookingSetupModel::setNotice(const QString& text)
{
    notice_ = text;
    touch();
}

QTimeZone BookingSetupModel::zone() const
{
    return BookingFormat::zoneNamed(page_.timeZone);
}

std::optional<QString> BookingSetupModel::displayedLink() const
{
    // The issued link outlives every load() and is dropped by closeLink().
    return fresh_ ? fresh_ : page_.url;
}

bool BookingSetupModel::linkChanged() const
{
    // An absent saved link counts as an empty one, so a blank draft on a page without a link is no
    // change.
    return booking_setup_model::trimmedLink(linkDraft_) != page_.meetingLink.value_or(QString());
}

bool BookingSetupModel::guestNoteChanged() const
{
    return shownGuestNote().trimmed() != page_.guestNote.value_or(QString());
}

QString BookingSetupModel::shownGuestNote() const
{
    // A draft emptied by the user is still a draft and shows as empty. The saved note appears only
    // while nothing has been typed.
    return guestDraft_.value_or(page_.guestNote.value_or(QString()));
}

QList<BookingSetupModel::PreviewMeeting> BookingSetupModel::moveCandidates(const QDateTime& current) const
{
    QList<PreviewMeeting> free;
    const QDateTime moment = now();
    for (const PreviewMeeting& meeting : preview_) {
        // A time already begun cannot be proposed: the service would refuse it.
        if (meeting.state == PreviewMeeting::StatePayload::free && meeting.start != current && meeting.start > moment)
            free.append(meeting);
    }
    // Days are cut in the sheet's zone, not the computer's, and the groups are then joined into
    // one flat list in the order groupedByDay() returns them.
    QList<PreviewMeeting> ordered;
    for (const auto& group : BookingFormat::groupedByDay(free, zone()))
        ordered.append(group.items);
    return ordered;
}

// ---- Loading ----------------------------------------------------------------

QCoro::Task<> BookingSetupModel::load()
{
    // The page is read first because its link and upcoming count steer the later steps. Each
    // request has its own try block, so one that fails does not stop those after it.
    QPointer<BookingSetupModel> self(this);
    if (!session_)
        co_return;
    const ZazorClient client = session_->client();
    // The preview starts at local midnight, sent as UTC. now() is in UTC, so its date must be
    // taken after toLocalTime(): at 01:00 on 2 March in UTC+3 it is still 22:00 on 1 March in UTC,
    // yet the start has to be 2 March 00:00 local, which is 21:00 UTC on 1 March.
    const QDateTime from = QDateTime(now().toLocalTime().date(), QTime(0, 0), Qt::LocalTime).toUTC();
    try {
        Page answer = co_await client.itemBooking(itemId_);
        if (!self)
            co_return;
        page_ = std::move(answer);
    } catch (...) {
    }
    if (!self || !session_)
        co_return;
    // Filled only when empty: a reload also runs when the user comes back to the application, and
    // must not overwrite a link being typed.
    if (linkDraft_.isEmpty())
        linkDraft_ = page_.meetingLink.value_or(QString());
    // Announced between the requests, so the page shows without waiting for the preview.
    touch();
    try {
        // 1,209,600 seconds are 14 days of 86,400.
        BookingPreview answer = co_await client.bookingPreview(itemId_, from, from.addSecs(1'209'600));
        if (!self)
            co_return;
        preview_ = std::move(answer.meetings);
    } catch (...) {
    }
    if (!self || !session_)
        co_return;
    // The page's own count spares a request when nothing is coming.
    if (page_.upcoming < 1) {
        bookings_.clear();
    } else {
        QList<Booking> upcoming;
        try {
            ItemBookingList answer = co_await client.itemBookings(itemId_, std::nullopt, pageLimit, false);
            upcoming = std::move(answer.items);
        } catch (...) {
        }
        if (!self || !session_)
            co_return;
        bookings_ = std::move(upcoming);
    }
    touch();
    bool calls = false;
    try {
        const TalkConfig config = co_await client.talkConfig();
        calls = config.calls;
    } catch (...) {
    }
    if (!self)
        co_return;
    callsOn_ = calls;
    touch();
    if (step_ == Step::history)
        co_await loadHistory(false);
}

QCoro::Task<> BookingSetupModel::loadHistory(bool more)
{
    // One history request runs at a time; a call made meanwhile is dropped, not queued. The flag
    // is raised before the first co_await and lowered right after it, ahead of both the failed and
    // the successful path.
    if (historyLoading_ || !session_)
        co_return;
    const ZazorClient client = session_->client();
    historyLoading_ = true;
    touch();
    QPointer<BookingSetupModel> self(this);
    // Without more the cursor is left out, which asks for the first page, and the answer then
    // replaces the list instead of extending it.
    const std::optional<QString> cursor = more ? historyCursor_ : std::nullopt;
    std::optional<ItemBookingList> answer;
    try {
        answer = co_await client.itemBookings(itemId_, cursor, pageLimit, true);
    } catch (...) {
    }
    if (!self)
        co_return;
    historyLoading_ = false;
    // A failed page leaves the rows and the cursor as they were, so asking for more again repeats
    // the same page.
    if (!answer) {
        historyFailed_ = true;
        touch();
        co_return;
    }
    // The service may list as past a booking that has not ended yet.
    const QDateTime moment = now();
    // A booking that ends at 15:00 counts as ended from 15:00 exactly; at 14:59 it is left out.
    QList<Booking> ended;
    for (const Booking& booking : answer->items) {
        if (booking.end <= moment)
            ended.append(booking);
    }
    if (!more) {
        history_ = ended;
    } else {
        // Pages can overlap when bookings move into the past between two requests, so rows are
        // matched by id. With a and b shown, an answer of b and c adds only c.
        QSet<QString> known;
        for (const Booking& booking : history_)
            known.insert(booking.id);
        for (const Booking& booking : ended) {
            if (!known.contains(booking.id))
                history_.append(booking);
        }
    }
    // The cursor comes from the service's page, not from the filtered rows, so paging goes on even
    // when every row was dropped above.
    historyCursor_ = answer->nextCursor;
    historyFailed_ = false;
    touch();
}

// ---- Settings -----------------------------------------------------------------

QCoro::Task<bool> BookingSetupModel::save(Change change)
{
    if (!session_)
        co_return false;
    const ZazorClient client = session_->client();
    // The request starts from the settings of the current page and change edits its own fields on
    // top, so the others are sent on. change runs here, before anything is awaited.
    Components::Schemas::BookingSettings settings = BookingSetupRules::baseSettings(page_);
    change(settings);
    setBusy(true);
    QPointer<BookingSetupModel> self(this);
    std::optional<QString> failure;
    try {
        Page answer = co_await client.saveBookingSettings(itemId_, settings);
        if (!self)
            co_return false;
        page_ = std::move(answer);
        touch();
    } catch (...) {
        failure = BookingSetupRules::saveFailureText(std::current_exception());
    }
    if (!self)
        co_return false;
    if (failure) {
        // Set directly because setBusy() announces it: one changed() carries both the notice and
        // the end of busy.
        notice_ = failure;
        setBusy(false);
        co_return false;
    }
    co_await load();
    if (self)
        setBusy(false);
    // True tells that the service took the settings, even if the model went away during the
    // reload. A caller must therefore test its own pointer before it touches members.
    co_return true;
}

QCoro::Task<> BookingSetupModel::saveLink()
{
    const QString link = booking_setup_model::trimmedLink(linkDraft_);
    // The service decides which links it keeps, and may write them in its
    // own form; only a script never leaves this computer.
    if (BookingSetupRules::scriptLink(link)) {
        setNotice(L10n::Booking::Sheet::linkInvalid());
        co_return;
    }
    QPointer<BookingSetupModel> self(this);
    const Change change = [link](Components::Schemas::BookingSettings& settings) {
        settings.meetingMode = BookingMeetingMode::link;
        settings.meetingLink = link;
    };
    const bool saved = co_await save(change);
    // A failed save keeps its own notice.
    if (!self || !saved)
        co_return;
    // The draft takes the service's spelling, so linkChanged() turns false after a save. If none
    // was kept, the notice depends on what was sent: an empty link was meant to be cleared and
    // counts as saved, any other was refused.
    if (page_.meetingLink)
        linkDraft_ = *page_.meetingLink;
    // The service keeps no link it does not accept.
    setNotice(!page_.meetingLink && !link.isEmpty() ? L10n::Booking::Sheet::linkInvalid()
                                                    : L10n::Booking::Sheet::linkSaved());
}

QCoro::Task<> BookingSetupModel::saveGuestNote()
{
    // The note shown is sent, so without a draft the saved one goes out again. A failure is told
    // by save().
    const QString note = shownGuestNote();
    const Change change = [note](Components::Schemas::BookingSettings& settings) { settings.guestNote = note; };
    co_await save(change);
}

// ---- The link -------------------------------------------------------------------

QCoro::Task<> BookingSetupModel::openLink()
{
    if (!session_)
        co_return;
    const ZazorClient client = session_->client();
    setBusy(true);
    QPointer<BookingSetupModel> self(this);
    std::optional<BookingLink> link;
    try {
        link = co_await client.openBookingLink(itemId_);
    } catch (...) {
    }
    if (!self)
        co_return;
    if (!link) {
        notice_ = L10n::Common::error();
        setBusy(false);
        co_return;
    }
    // The new address shows at once through displayedLink(), before the reload brings the page.
    // The step is set directly so that one changed() carries both.
    fresh_ = link->url;
    step_ = Step::manage;
    touch();
    co_await load();
    if (self)
        setBusy(false);
}

QCoro::Task<> BookingSetupModel::closeLink()
{
    if (!session_)
        co_return;
    const ZazorClient client = session_->client();
    setBusy(true);
    QPointer<BookingSetupModel> self(this);
    try {
        Page answer = co_await client.closeBookingLink(itemId_);
        if (!self)
            co_return;
        // The answer is the page itself, so no reload follows. fresh_ has to go with it, or
        // displayedLink() would keep showing the closed link.
        page_ = std::move(answer);
        fresh_.reset();
        notice_ = L10n::Booking::closed();
    } catch (...) {
    }
    if (self)
        setBusy(false);
}

void BookingSetupModel::copyLink()
{
    const std::optional<QString> link = displayedLink();
    if (!link)
        return;
    QGuiApplication::clipboard()->setText(*link);
    setNotice(L10n::Booking::copied());
}

std::optional<QUrl> BookingSetupModel::shareableLink() const
{
    const std::optional<QString> link = displayedLink();
    if (!link)
        return std::nullopt;
    const QUrl url(*link, QUrl::StrictMode);
    // Validity alone is not enough: text like "page/abc" is a valid relative address, but has
    // neither scheme nor host and cannot be handed on.
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty())
        return std::nullopt;
    return url;
}

void BookingSetupModel::share()
{
    sharing_ = shareableLink();
    touch();
}

void BookingSetupModel::stopSharing()
{
    if (!sharing_)
        return;
    sharing_.reset();
    touch();
}

// ---- One booking ------------------------------------------------------------------

QCoro::Task<> BookingSetupModel::cancel(Booking booking, BookingCancelReason reason)
{
    if (!session_)
        co_return;
    // The booking is taken by value, since the coroutine outlives the caller's statement and
    // load() replaces the list a reference might point into.
    const ZazorClient client = session_->client();
    QPointer<BookingSetupModel> self(this);
    try {
        co_await client.cancelBooking(booking.id, reason);
    } catch (...) {
        co_return;
    }
    if (!self)
        co_return;
    selected_.reset();
    touch();
    co_await load();
}

void BookingSetupModel::confirmBlock()
{
    // Copied first, because clearing blocking_ would otherwise lose the booking to block.
    const std::optional<Booking> booking = blocking_;
    setBlocking(std::nullopt);
    if (booking)
        block(*booking);
}

QCoro::Task<> BookingSetupModel::block(Booking booking)
{
    if (!session_)
        co_return;
    const ZazorClient client = session_->client();
    QPointer<BookingSetupModel> self(this);
    try {
        co_await client.blockBooker(booking.id);
    } catch (...) {
        co_return;
    }
    if (!self)
        co_return;
    setNotice(L10n::Booking::blocked());
    co_await load();
}

QCoro::Task<> BookingSetupModel::clickMeeting(PreviewMeeting meeting)
{
    using State = PreviewMeeting::StatePayload;
    // A busy time does nothing. A booked one only opens or closes its details, without a request;
    // a second click on the same start closes them. The other states go on to the service.
    if (meeting.state == State::busy || !session_)
        co_return;
    const ZazorClient client = session_->client();
    if (meeting.state == State::booked) {
        if (selected_ == meeting.start)
            selected_.reset();
        else
            selected_ = meeting.start;
        movingId_.reset();
        touch();
        co_return;
    }
    setBusy(true);
    QPointer<BookingSetupModel> self(this);
    try {
        // The last argument is true for a free time and false for one in the remaining state, so a
        // click flips it.
        co_await client.skipBookingMeeting(itemId_, meeting.start, meeting.state == State::free);
    } catch (...) {
        if (self)
            notice_ = L10n::Common::error();
    }
    // The reload also follows a failure, so the cells show what the service holds. It announces
    // the notice set above as well.
    if (!self)
        co_return;
    co_await load();
    if (self)
        setBusy(false);
}

QCoro::Task<> BookingSetupModel::propose(QString bookingId, QDateTime start)
{
    if (!session_)
        co_return;
    const ZazorClient client = session_->client();
    setBusy(true);
    QPointer<BookingSetupModel> self(this);
    // Only noted in the handler and dealt with below: C++ allows no co_await inside a catch block,
    // and the reload has to run in both cases.
    bool proposed = true;
    try {
        co_await client.proposeBookingTime(bookingId, start);
    } catch (...) {
        proposed = false;
    }
    if (!self)
        co_return;
    if (proposed) {
        movingId_.reset();
        moveTo_.reset();
        selected_.reset();
        notice_ = L10n::Booking::Sheet::proposed(BookingFormat::dayTimeText(start, zone()));
    } else {
        // movingId_ and moveTo_ stay on failure, so the picker remains open while the reload
        // refreshes the times it offers.
        notice_ = L10n::Booking::Page::taken();
    }
    touch();
    co_await load();
    if (self)
        setBusy(false);
}

QCoro::Task<> BookingSetupModel::answerProposal(Booking booking, bool accept)
{
    if (!session_ || !booking.proposal)
        co_return;
    const ZazorClient client = session_->client();
    setBusy(true);
    QPointer<BookingSetupModel> self(this);
    const QPointer<AppData> data = data_;
    try {
        // The start being answered goes along, so an answer to a proposal replaced meanwhile can
        // come back as proposal_changed instead of settling the wrong time.
        co_await client.answerBookingProposal(booking.id, accept, booking.proposal->start);
    } catch (const ZazorClient::APIError& error) {
        if (self)
            notice_ = error.code == QLatin1String("proposal_changed") ? L10n::Booking::Page::proposalChanged()
                                                                      : L10n::Common::error();
    } catch (...) {
        if (self)
            notice_ = L10n::Common::error();
    }
    // Whatever the answer, the calendars read the booking again, also once
    // the sheet is closed.
    if (data)
        data->raise(AppData::Revision::calendar);
    if (!self)
        co_return;
    co_await load();
    if (self)
        setBusy(false);
}

QCoro::Task<> BookingSetupModel::openMeetingChat(Booking booking)
{
    if (!session_)
        co_return;
    const ZazorClient client = session_->client();
    setBusy(true);
    QPointer<BookingSetupModel> self(this);
    const QPointer<AppData> data = data_;
    std::optional<QString> thread;
    try {
        const Booking opened = co_await client.openBookingMeeting(booking.id);
        // The booking's own thread comes first; the meeting's is used only when that is absent.
        thread = opened.chatThreadId;
        if (!thread && opened.meeting)
            thread = opened.meeting->threadId;
    } catch (...) {
    }
    // The sheet goes before the chat opens; a sheet already closed leaves
    // only the chat to open.
    if (self) {
        if (thread)
            Q_EMIT dismissRequested();
        else
            notice_ = L10n::Common::error();
    }
    if (thread && data)
        data->router().open(Route::talkThread(*thread));
    // Tested again because closing the sheet or opening the chat may have destroyed the model
    // since the check above.
    if (self)
        setBusy(false);
}

Session* BookingSetupModel::session() const
{
    return session_;
}

AppData* BookingSetupModel::data() const
{
    return data_;
}

void BookingSetupModel::join(const Booking& booking)
{
    // A booking without an address to join does nothing.
    if (const std::optional<QUrl> url = PublicBookingRules::joinAddress(booking))
        open_(*url);
}

// ---- Google Calendar ----------------------------------------------------------------

QCoro::Task<> BookingSetupModel::connectGoogle()
{
    if (!session_)
        co_return;
    const ZazorClient client = session_->client();
    setBusy(true);
    QPointer<BookingSetupModel> self(this);
    // The consent page opens also when the sheet was closed meanwhile.
    const std::function<void(const QUrl&)> open = open_;
    std::optional<QUrl> consent;
    try {
        // The path names where to come back to: for item 42 it is "/items/42?booking=how". It is
        // built before the request suspends, while itemId_ is sure to exist.
        const GoogleCalendarConnect answer =
            co_await client.connectGoogleCalendar(QStringLiteral("/items/") + itemId_
                                                              + QStringLiteral("?booking=how"));
        const QUrl url(answer.url, QUrl::StrictMode);
        // The consent page opens in the browser, and only over https.
        if (BookingLinks::mayOpen(url, client.baseURL()))
            consent = url;
    } catch (...) {
    }
    if (consent) {
        // Registered before the browser opens, so the return cannot arrive unexpected.
        GoogleCalendarReturn::shared().expect(*consent);
        open(*consent);
    }
    if (!self)
        co_return;
    if (!consent)
        notice_ = L10n::Booking::Sheet::googleFailed();
    setBusy(false);
}

QCoro::Task<> BookingSetupModel::disconnectGoogle()
{
    if (!session_)
        co_return;
    const ZazorClient client = session_->client();
    setBusy(true);
    QPointer<BookingSetupModel> self(this);
    try {
        co_await client.disconnectGoogleCalendar();
    } catch (...) {
        if (self)
            notice_ = L10n::Common::error();
    }
    if (!self)
        co_return;
    // Runs after a failure too, so the sheet shows what the service holds; the notice stays.
    co_await load();
    if (self)
        setBusy(false);
}
