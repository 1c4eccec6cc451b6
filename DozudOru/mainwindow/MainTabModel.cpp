/*
 * Coordinates the main window: it follows the app's data, preferences, calls and push links, and
 * turns their changes into background tasks, router moves or a changed() signal. appear() starts
 * the task of each key and disappear() cancels them; in between, a changed value starts its task
 * again through startTask(), which does nothing while the window is hidden. Pushed routes and
 * links wait in the push centre and are taken at start-up or when they arrive. Work that may
 * outlive the window runs in static coroutines that hold guarded pointers.
 */
#include "DozudOru/mainwindow/MainTabModel.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppPreferences.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/app/PushCenter.h"
#include "DozudOru/app/UserDefaults.h"
#include "DozudOru/booking/google/GoogleCalendarReturn.h"
#include "DozudOru/calendar/SpacesCache.h"
#include "DozudOru/calendar/quickadd/QuickAddPrefill.h"
#include "DozudOru/energy/EnergyFlight.h"
#include "DozudOru/energy/EnergyModel.h"
#include "DozudOru/guest/GuestMomentRules.h"
#include "DozudOru/guest/HintsModel.h"
#include "DozudOru/calls/TalkCalls.h"
#include "DozudOru/talk/TalkVoicePlayback.h"
#include "ZazorKit/session/Session.h"
#include "ZazorKit/voice/VoiceCapture.h"
#include "api/schema/Schemas/BusySharing.h"
#include "platform/async/AfterFirstPaint.h"
#include "platform/notices/InProcessNotices.h"
#include "store/LocalStore.h"

#include <QtCore/QSettings>

// The window's tasks: each runs under its key while the window is shown and
// starts again when the value it follows changes.
namespace main_tab_model {

const QString hints = QStringLiteral("hints");
const QString resume = QStringLiteral("resume");
const QString assistantContext = QStringLiteral("assistantContext");
const QString goals = QStringLiteral("goals");
const QString unread = QStringLiteral("talkUnread");
const QString modules = QStringLiteral("modules");
const QString talk = QStringLiteral("talkAvailability");
const QString calls = QStringLiteral("calls");
const QString energy = QStringLiteral("energy");
const QString startUp = QStringLiteral("startUp");

// appear() starts and disappear() cancels exactly the keys in this list, so a key left out would
// get neither. It stands after the keys because these constants are initialised from top to bottom
// and it copies their values.
const QStringList all{hints, resume, assistantContext, goals, unread, modules, talk, calls, energy, startUp};

}  // namespace main_tab_model

QString MainTabModel::ResumeInvite::identifier() const
{
    return circle ? QStringLiteral("invite-") + circle->id : QStringLiteral("new-circle");
}

MainTabModel::MainTabModel(AuthUser user, AppData& data, Session& session, AppPreferences& preferences,
                           Environment environment, QObject* parent)
    : QObject(parent),
      user_(std::move(user)),
      data_(data),
      session_(session),
      preferences_(preferences),
      environment_(environment),
      hints_(new HintsModel(this)),
      energy_(new EnergyModel(this, &data.clock())),
      energyFlight_(new EnergyFlight(this)),
      tasks_(new KeyedTasks(this))
{
    // Null members fall back to the shared instances. This has to come first, since the code below
    // connects to these objects and reads the current call.
    if (!environment_.defaults)
        environment_.defaults = &UserDefaults::standard();
    if (!environment_.push)
        environment_.push = &PushCenter::shared();
    if (!environment_.calls)
        environment_.calls = &TalkCalls::shared();
    if (!environment_.notices)
        environment_.notices = &InProcessNotices::shared();
    // Starting values for followFinance() and followCall() to compare with: a call already running
    // when the model is made does not count as a new one and does not stop voice playback.
    financeEnabled_ = data_.financeEnabled();
    if (const auto& call = environment_.calls->current())
        callId_ = call->callId;

    AppRouter& router = data_.router();
    connect(&router, &AppRouter::changed, this, &MainTabModel::changed);
    connect(&data_, &AppData::modulesChanged, this, &MainTabModel::followFinance);
    connect(&data_, &AppData::changed, this, &MainTabModel::changed);
    connect(&data_, &AppData::revisionChanged, this, [this](AppData::Revision which) {
        switch (which) {
        case AppData::Revision::circles:
            startTask(main_tab_model::assistantContext);
            startTask(main_tab_model::goals);
            break;
        case AppData::Revision::talk:
            startTask(main_tab_model::unread);
            break;
        case AppData::Revision::call:
            startTask(main_tab_model::calls);
            break;
        case AppData::Revision::energy:
            startTask(main_tab_model::energy);
            break;
        default:
            break;
        }
    });
    connect(environment_.calls, &TalkCalls::changed, this, &MainTabModel::followCall);
    connect(&preferences_, &AppPreferences::behaviorChanged, this, [this] { data_.rescheduleReminders(); });
    connect(&preferences_, &AppPreferences::tabsChanged, this, &MainTabModel::followTabs);
    connect(environment_.notices, &InProcessNotices::posted, this,
            [this](const QString& name, const QVariantMap& details) {
                if (name == needsAccountNotice)
                    handleNeedsAccount(details);
            });
    // These cover routes and links that arrive while the model exists; ones already waiting are
    // picked up by startUp().
    connect(environment_.push, &PushCenter::pendingRouteChanged, this, &MainTabModel::handlePendingRoute);
    connect(environment_.push, &PushCenter::pendingLinkChanged, this, &MainTabModel::handlePendingLink);
    connect(environment_.push, &PushCenter::tokenChanged, this, [this] { registerDevice(&data_); });
}

MainTabModel::~MainTabModel()
{
    if (appeared_)
        TalkVoicePlayback::shared().stop();
}

// ---- Window state -------------------------------------------------------------

void MainTabModel::setResumeInvite(const std::optional<ResumeInvite>& invite)
{
    if (resumeInvite_ == invite)
        return;
    resumeInvite_ = invite;
    Q_EMIT changed();
}

void MainTabModel::setBusyAsk(const std::optional<FamilyCircle>& circle)
{
    if (busyAsk_ == circle)
        return;
    busyAsk_ = circle;
    Q_EMIT changed();
}

void MainTabModel::setGameRoomPath(const std::optional<QString>& path)
{
    if (gameRoomPath_ == path)
        return;
    gameRoomPath_ = path;
    Q_EMIT changed();
}

void MainTabModel::setScreenFree(bool free)
{
    if (screenFree_ == free)
        return;
    screenFree_ = free;
    startTask(main_tab_model::resume);
    Q_EMIT changed();
}

void MainTabModel::setSceneActive(bool active)
{
    if (sceneActive_ == active)
        return;
    sceneActive_ = active;
    // On the way to inactive the restarted tasks find sceneActive_ false in runTask() and end
    // without loading or watching. The flag must therefore be set first.
    startTask(main_tab_model::modules);
    startTask(main_tab_model::talk);
    Q_EMIT changed();
}

bool MainTabModel::showsRecordButton() const
{
    const AppTab tab = data_.router().tab();
    return tab != AppTab::ai && tab != AppTab::talk;
}

bool MainTabModel::showsBusyQuestion() const
{
    // The question waits while an invitation is pending: busyAsk_ is kept, and the question shows
    // once the router's token is cleared.
    return busyAsk_.has_value() && !data_.router().pendingInviteToken().has_value();
}

bool MainTabModel::showsCallScreen() const
{
    return environment_.calls->current().has_value() && !environment_.calls->minimized();
}

bool MainTabModel::showsCallPill() const
{
    return environment_.calls->current().has_value() && environment_.calls->minimized();
}

// ---- Life of the window ---------------------------------------------------------

void MainTabModel::appear()
{
    if (appeared_)
        return;
    // Set before the loop, because startTask() refuses to start anything while this is false.
    appeared_ = true;
    for (const QString& key : main_tab_model::all) {
        // The assistant's context is nothing the window shows: a start
        // gathers (and stores) it once the window is drawn.
        if (key == main_tab_model::assistantContext && AfterFirstPaint::isWaiting())
            AfterFirstPaint::later(this, [this, key] { startTask(key); });
        else
            startTask(key);
    }
}

void MainTabModel::disappear()
{
    if (!appeared_)
        return;
    appeared_ = false;
    for (const QString& key : main_tab_model::all)
        tasks_->cancel(key);
    TalkVoicePlayback::shared().stop();
}

void MainTabModel::startTask(const QString& key)
{
    // Also stops late callers: a revision that arrives while the window is hidden, or the
    // assistant's context put off past the first paint when the window has closed by then.
    if (!appeared_)
        return;
    tasks_->start(key, [this, key](TaskGuard guard) { return runTask(key, guard); });
}

// Maps a key to its work; a key it does not know ends at once. The talk watch and the start-up
// also get the guard, to see whether their run still counts.
QCoro::Task<> MainTabModel::runTask(QString key, TaskGuard guard)
{
    if (key == main_tab_model::hints) {
        co_await loadHints();
    } else if (key == main_tab_model::resume) {
        co_await resumeInvitation();
    } else if (key == main_tab_model::assistantContext) {
        co_await data_.refreshLocalAssistantContext();
    } else if (key == main_tab_model::goals) {
        co_await loadGoalsAndHabits();
    } else if (key == main_tab_model::unread) {
        co_await refreshTalkUnread();
    } else if (key == main_tab_model::modules) {
        if (sceneActive_)
            co_await data_.loadModules();
    } else if (key == main_tab_model::talk) {
        if (sceneActive_)
            co_await watchTalkAvailability(guard);
    } else if (key == main_tab_model::calls) {
        co_await refreshCalls();
    } else if (key == main_tab_model::energy) {
        co_await refreshEnergy();
    } else if (key == main_tab_model::startUp) {
        co_await startUp(guard);
    }
}

QCoro::Task<> MainTabModel::startUp(TaskGuard guard)
{
    // A waiting route or link is opened before the sync, so it does not wait for it. Opening one
    // runs other code, hence the guard is checked before the sync begins.
    handlePendingRoute();
    handlePendingLink();
    if (!guard)
        co_return;
    co_await data_.sync();
}

// ---- Change handlers ---------------------------------------------------------------

void MainTabModel::followFinance()
{
    // Acts only when the finance switch really turned. Turning it off while the finance tab is
    // open moves to today; any other tab stays, and turning it on moves nothing.
    const bool enabled = data_.financeEnabled();
    if (enabled == financeEnabled_)
        return;
    financeEnabled_ = enabled;
    if (!enabled && data_.router().tab() == AppTab::finance)
        data_.router().setTab(AppTab::today);
}

void MainTabModel::followTabs()
{
    // The open tab may no longer be among the chosen ones. With today open and the list changed to
    // talk, ai, the router goes to talk; an empty list contains no tab and leads to today.
    const QList<AppTab>& tabs = preferences_.tabs();
    if (tabs.contains(data_.router().tab()))
        return;
    data_.router().setTab(tabs.isEmpty() ? AppTab(AppTab::today) : tabs.first());
}

void MainTabModel::followCall()
{
    // Going from no call to call a, or from a to b, stops voice playback; a call that ends, or one
    // whose id is unchanged, does not. changed() is sent in each case, since the call screen and
    // the pill also depend on minimized().
    const auto& call = environment_.calls->current();
    const std::optional<QString> id = call ? std::optional<QString>(call->callId) : std::nullopt;
    if (id != callId_) {
        callId_ = id;
        if (id)
            TalkVoicePlayback::shared().stop();
    }
    Q_EMIT changed();
}

// ---- Links, routes and notices ------------------------------------------------------

void MainTabModel::handlePendingRoute()
{
    const std::optional<Route> route = environment_.push->pendingRoute();
    if (!route)
        return;
    // Cleared before it is opened, so the same route is not taken twice if clearing or opening
    // leads back here. `route` is a copy and survives the clearing.
    environment_.push->setPendingRoute(std::nullopt);
    data_.router().open(*route);
}

void MainTabModel::handlePendingLink()
{
    const std::optional<DeepLink> link = environment_.push->pendingLink();
    if (!link)
        return;
    // What a guest cannot use yet stays pending for the account.
    if (data_.isLocal() && link->kind() == DeepLink::Kind::gameRoom) {
        session_.setShowsSignIn(true);
        return;
    }
    // The guest sees the invitation now, yet the link stays pending until talkInviteClosed() or a
    // later pass takes it. Without a token the link is consumed below like the other kinds.
    if (data_.isLocal() && link->kind() == DeepLink::Kind::talkInvite && link->token()) {
        data_.router().setPendingTalkInvite(*link->token());
        return;
    }
    environment_.push->setPendingLink(std::nullopt);
    AppRouter& router = data_.router();
    switch (link->kind()) {
    case DeepLink::Kind::invite:
        router.setPendingInviteToken(link->code());
        break;
    case DeepLink::Kind::eventInvite:
        router.setPendingEventInvite(link->code());
        break;
    case DeepLink::Kind::talkInvite:
        router.setPendingTalkInvite(link->token().value_or(QString()));
        break;
    case DeepLink::Kind::booking:
        router.setPendingBooking(link->code());
        break;
    case DeepLink::Kind::tab: {
        // A link with no tab value leads to today. Today also has its path emptied, while the
        // paths of other tabs are left alone here.
        const AppTab tab = link->tabValue().value_or(AppTab::today);
        router.setTab(tab);
        if (tab == AppTab::today)
            router.setPath(AppTab::today, {});
        break;
    }
    case DeepLink::Kind::route:
        if (link->routeValue())
            router.open(*link->routeValue());
        break;
    case DeepLink::Kind::googleCalendar: {
        // Only the return of the connection the user started, once; one that
        // came back with nothing to confirm ends it as failed, unasked.
        GoogleCalendarReturn& waiting = GoogleCalendarReturn::shared();
        if (!link->state() && !link->proof()) {
            if (waiting.takeFailure())
                data_.setGoogleCalendarFailed(true);
        } else if (waiting.take(link->state())) {
            completeGoogleCalendar(this, link->state(), link->proof());
        }
        break;
    }
    case DeepLink::Kind::gameRoom:
        setGameRoomPath(link->gameRoomPath());
        break;
    case DeepLink::Kind::voice:
        router.setPath(AppTab::today, {});
        router.setTab(AppTab::today);
        router.requestVoice(true, false);
        break;
    case DeepLink::Kind::newItem:
        router.setShowsQuickAdd(true);
        break;
    }
}

void MainTabModel::handleNeedsAccount(const QVariantMap& details)
{
    const QString route = details.value(QStringLiteral("route")).toString();
    // The item card says on its own that the guest edits or has left an
    // item, also for a task just deleted, which the device then refuses:
    // only a change the guest asked for offers an account.
    if (route.endsWith(QLatin1String("/editing")))
        return;
    const GuestMoment moment = GuestMomentRules::moment(route);
    // Signed-in users get no offer, and one already shown is not replaced by a later one.
    // allowed() is asked last, so it is reached only when an offer could be shown.
    if (!data_.isLocal() || data_.router().guestMoment())
        return;
    if (GuestMomentRules::allowed(moment, false, data_.clock().now(), *environment_.defaults))
        data_.router().setGuestMoment(moment);
}

// ---- Actions of the toolbar and the sheets ------------------------------------------

void MainTabModel::recordVoice()
{
    data_.router().requestVoice(false, false);
}

void MainTabModel::closeCallScreen()
{
    // Closing the screen does not end the call: minimised, it shows as the pill instead, through
    // showsCallPill().
    environment_.calls->setMinimized(true);
}

void MainTabModel::inviteAccepted(const FamilyCircle& circle, const std::optional<QString>& spaceId)
{
    setBusyAsk(circle);
    syncAndOpenSpace(&data_, spaceId);
}

void MainTabModel::enableBusySharing()
{
    // The circle's id is read here, so the question must be cleared after this call and not
    // before.
    if (busyAsk_)
        shareBusyTimes(&data_, session_.client(), busyAsk_->id);
    setBusyAsk(std::nullopt);
}

void MainTabModel::dismissBusyQuestion()
{
    setBusyAsk(std::nullopt);
}

void MainTabModel::eventInviteAccepted(const QString& eventId)
{
    data_.router().setPendingEventInvite(std::nullopt);
    data_.router().open(Route::event(eventId));
}

void MainTabModel::showMyBookings()
{
    data_.router().setPendingBooking(std::nullopt);
    data_.router().open(Route::bookings());
}

void MainTabModel::talkInviteClosed()
{
    data_.router().setPendingTalkInvite(std::nullopt);
    // Second half of the guest's path in handlePendingLink(): the link kept for an account is
    // dropped when a guest closes the invitation. After a sign-in isLocal() is false and the link
    // stays pending.
    const auto& pending = environment_.push->pendingLink();
    if (session_.isLocal() && pending && pending->kind() == DeepLink::Kind::talkInvite)
        environment_.push->setPendingLink(std::nullopt);
}

void MainTabModel::quickAddClosed()
{
    data_.router().setShowsQuickAdd(false);
    // Left set, the space would carry over into the next quick add, where quickAddArguments()
    // prefers it to the current one.
    data_.router().setQuickAddSpaceId(std::nullopt);
    QuickAddPrefill::clear();
}

void MainTabModel::resumedSpaceCreated(const Space& space, const std::optional<FamilyCircle>& circle)
{
    // Stored first, so the space is in place before the invitation to its circle comes up after a
    // pause. Without a circle no invitation follows.
    data_.storeSpace(space, circle);
    if (circle)
        inviteAfterPause(this, *circle);
}

MainTabModel::QuickAdd MainTabModel::quickAddArguments() const
{
    QuickAdd arguments;
    arguments.day = data_.clock().now();
    try {
        // A store that fails to read gives an empty list rather than an error, so quick add still
        // gets its arguments.
        arguments.spaces = data_.store().spaces();
    } catch (const std::exception&) {
        arguments.spaces.clear();
    }
    const AppRouter& router = data_.router();
    const std::optional<QString> current =
        router.quickAddSpaceId() ? router.quickAddSpaceId() : router.currentSpaceId();
    arguments.preferredSpace = VoiceCapture::spaceId(current, arguments.spaces);
    return arguments;
}

QList<FamilyCircle> MainTabModel::cachedCircles() const
{
    return SpacesCache::load(data_.store());
}

// ---- Unstructured tasks: they finish even when the window closes ----------------------

QCoro::Task<> MainTabModel::shareBusyTimes(QPointer<AppData> data, ZazorClient client, QString circleId)
{
    // Works on its own copies and a guarded pointer, not on the model, so it can finish after the
    // window is gone.
    try {
        co_await client.setBusySharing(circleId, true);
    } catch (const std::exception&) {
        // Not reported; the sync runs all the same.
    }
    if (data)
        co_await data->sync();
}

QCoro::Task<> MainTabModel::syncAndOpenSpace(QPointer<AppData> data, std::optional<QString> spaceId)
{
    if (!data)
        co_return;
    // A space just joined may not be in the store until the sync has run, so the store is read
    // after it. If the space is still not listed, nothing is opened.
    co_await data->sync();
    if (!data || !spaceId)
        co_return;
    QList<Space> spaces;
    try {
        spaces = data->store().spaces();
    } catch (const std::exception&) {
        co_return;
    }
    for (const Space& space : std::as_const(spaces)) {
        if (space.id == *spaceId) {
            data->router().open(Route::space(space.id));
            co_return;
        }
    }
}

QCoro::Task<> MainTabModel::inviteAfterPause(QPointer<MainTabModel> self, FamilyCircle circle)
{
    if (!self)
        co_return;
    // The model may be destroyed during the pause, so `self` is tested again before it is touched.
    co_await self->data_.clock().sleep(resumePause);
    if (self)
        self->setResumeInvite(ResumeInvite::invite(std::move(circle)));
}

QCoro::Task<> MainTabModel::registerDevice(QPointer<AppData> data)
{
    if (data)
        co_await data->registerDevice();
}

QCoro::Task<> MainTabModel::completeGoogleCalendar(QPointer<MainTabModel> self, std::optional<QString> state,
                                                   std::optional<QString> proof)
{
    // The state and proof are taken by value because handlePendingLink() returns, and its `link`
    // ends, while this coroutine may still be waiting.
    if (self)
        co_await self->confirmGoogleCalendar(std::move(state), std::move(proof));
}
