/*
 * Exercises the main window's model as a whole: links and routes waiting in the push centre,
 * sheets and their callbacks, the guest's limits, chats, calls, energy and the calendar
 * connection. A test opens an account's or a guest's window, scripts the service's answers, calls
 * the model or posts a notice, and reads the result from the router, the data or the count of
 * requests. Time moves only through the test clock where a test advances it, and settle() lets
 * started work finish before the result is read. Several tests also touch objects shared by the
 * program, which they must leave usable for the next one.
 */
#include "DozudOru/app/UserDefaults.h"
#include "DozudOru/booking/google/GoogleCalendarReturn.h"
#include "DozudOru/energy/EnergyFlight.h"
#include "DozudOru/energy/EnergyModel.h"
#include "DozudOru/talk/TalkVoicePlayback.h"
#include "DozudOru/root/motion/Motion.h"
#include "DozudOru/tests/MainTabFixture.h"
#include "api/records/CircleInviteCreated.h"
#include "api/records/EditingField.h"
#include "api/records/Editor.h"
#include "design-system/ui/Animations.h"
#include "testing/InMemoryDesktopMotion.h"
#include "platform/async/AfterFirstPaint.h"

#include <QtTest/QSignalSpy>

namespace main_tab_model_test {

using main_tab_fixture::MainTabTest;

// The answer of a service that offers no kind of talk; the one below differs from it only in
// "chats".
const QByteArray emptyConfig = R"({"chats":false,"calls":false,"video":false,"direct":false,"files":false,
    "voice":false,"toItem":false,"fileMaxMb":20,"callMaxParticipants":8,"callMaxMinutes":60})";
const QByteArray chatsConfig = R"({"chats":true,"calls":false,"video":false,"direct":false,"files":false,
    "voice":false,"toItem":false,"fileMaxMb":20,"callMaxParticipants":8,"callMaxMinutes":60})";

// The JSON of one circle owned by "acc1" and without members. The id also begins the name, so
// circle("fam", "family") is named "fam circle".
QByteArray circle(const char* id, const char* kind)
{
    return QStringLiteral(R"({"id":"%1","kind":"%2","name":"%1 circle","ownerId":"acc1","fundBalance":0,
        "seatsLimit":5,"members":[]})")
        .arg(QLatin1String(id), QLatin1String(kind))
        .toUtf8();
}

TEST_F(MainTabTest, TabAndVoiceLinksSelectTheirTabs)
{
    accountWindow();
    // Each tab starts with a screen open, so the test can tell a link that keeps the tab's path
    // from one that empties it: the calendar link leaves event e1 open, the today link closes item
    // i1.
    router().setPath(AppTab::today, {Route::item("i1")});
    router().setPath(AppTab::calendar, {Route::event("e1")});

    push.setPendingLink(DeepLink::tab(AppTab::calendar));
    model->handlePendingLink();
    EXPECT_EQ(router().tab(), AppTab::calendar);
    EXPECT_EQ(router().calendarPath(), QList<Route>{Route::event("e1")});
    // A handled link is taken out of the push centre, or it would be handled again.
    EXPECT_EQ(push.pendingLink(), std::nullopt);

    push.setPendingLink(DeepLink::tab(AppTab::today));
    model->handlePendingLink();
    EXPECT_EQ(router().tab(), AppTab::today);
    EXPECT_TRUE(router().todayPath().isEmpty());

    // The voice link has to do three things from here: leave the spaces tab, close item i1 and ask
    // for a recording.
    router().setPath(AppTab::today, {Route::item("i1")});
    router().setTab(AppTab::spaces);
    // Requests are a running number, so the link is seen as a step of one from here.
    const qint64 requests = router().voiceRequest();
    push.setPendingLink(DeepLink::voice());
    model->handlePendingLink();
    EXPECT_EQ(router().tab(), AppTab::today);
    EXPECT_TRUE(router().todayPath().isEmpty());
    EXPECT_EQ(router().voiceRequest(), requests + 1);
    EXPECT_TRUE(router().voiceWaitsForInput());
    EXPECT_FALSE(router().voiceIsList());
}

TEST_F(MainTabTest, TokenLinksOpenTheirSheetsAndRoutesTheirScreens)
{
    accountWindow();
    struct Case {
        DeepLink link;
        std::function<bool(AppRouter&)> opened;
    };
    // Each link is paired with the one trace it should leave in the router. Four set a token, one
    // opens quick add and one adds a screen to the current path.
    const QList<Case> cases{
        {DeepLink::invite("c1"), [](AppRouter& r) { return r.pendingInviteToken() == QString("c1"); }},
        {DeepLink::eventInvite("e1"), [](AppRouter& r) { return r.pendingEventInvite() == QString("e1"); }},
        {DeepLink::talkInvite("t1"), [](AppRouter& r) { return r.pendingTalkInvite() == QString("t1"); }},
        {DeepLink::booking("b1"), [](AppRouter& r) { return r.pendingBooking() == QString("b1"); }},
        {DeepLink::newItem(), [](AppRouter& r) { return r.showsQuickAdd(); }},
        {DeepLink::route(Route::goals()), [](AppRouter& r) { return r.currentPath().endsWith(Route::goals()); }},
    };
    // The router is not reset between cases, so a later link must work while the sheets of earlier
    // ones are still pending.
    for (const Case& c : cases) {
        push.setPendingLink(c.link);
        model->handlePendingLink();
        EXPECT_TRUE(c.opened(router())) << int(c.link.kind());
        EXPECT_EQ(push.pendingLink(), std::nullopt) << int(c.link.kind());
    }

    // A route waits apart from a link and has its own handler, which puts the screen at the end of
    // the current path.
    push.setPendingRoute(Route::item("i9"));
    model->handlePendingRoute();
    EXPECT_EQ(push.pendingRoute(), std::nullopt);
    EXPECT_EQ(router().currentPath().last(), Route::item("i9"));
}

TEST_F(MainTabTest, AGameRoomOpensTheGamesPageForAnAccount)
{
    accountWindow();
    push.setPendingLink(DeepLink::gameRoom("r1", QString("tok")));
    model->handlePendingLink();
    // The room goes into the query and the invitation's token into the fragment, which a browser
    // does not send with its request.
    EXPECT_EQ(model->gameRoomPath(), QString("/games/islands?room=r1#invite=tok"));
    EXPECT_EQ(push.pendingLink(), std::nullopt);
}

TEST_F(MainTabTest, AGuestKeepsLinksThatNeedAnAccount)
{
    guestWindow();
    // A game room cannot open for a guest at all: the sign-in shows and the link stays pending, so
    // it is still there afterwards.
    push.setPendingLink(DeepLink::gameRoom("r1", std::nullopt));
    model->handlePendingLink();
    EXPECT_TRUE(test->session.showsSignIn());
    EXPECT_EQ(model->gameRoomPath(), std::nullopt);
    EXPECT_TRUE(push.pendingLink().has_value());

    // A chat invitation is the middle case: its sheet opens for the guest, yet the link is kept
    // until the sheet is closed.
    push.setPendingLink(DeepLink::talkInvite("t1"));
    model->handlePendingLink();
    EXPECT_EQ(router().pendingTalkInvite(), QString("t1"));
    EXPECT_TRUE(push.pendingLink().has_value());
    // Closing the chat invitation in the guest workspace drops the link.
    model->talkInviteClosed();
    EXPECT_EQ(router().pendingTalkInvite(), std::nullopt);
    EXPECT_EQ(push.pendingLink(), std::nullopt);

    // A circle's invitation is not held back: the guest sees its sheet and the link is used up at
    // once.
    push.setPendingLink(DeepLink::invite("c1"));
    model->handlePendingLink();
    EXPECT_EQ(router().pendingInviteToken(), QString("c1"));
    EXPECT_EQ(push.pendingLink(), std::nullopt);
}

TEST_F(MainTabTest, TheShownWindowHandlesWhatWaitsAndWhatComesLater)
{
    accountWindow();
    // Both wait before the window appears, and appear() must take up both without the handlers
    // being called by the test.
    push.setPendingRoute(Route::habits());
    push.setPendingLink(DeepLink::booking("b1"));
    model->appear();
    settle();
    EXPECT_EQ(push.pendingRoute(), std::nullopt);
    EXPECT_EQ(router().currentPath().last(), Route::habits());
    EXPECT_EQ(router().pendingBooking(), QString("b1"));
    EXPECT_GE(engine->syncs, 1);

    // From here the shown window follows the push centre itself: each setter has its effect before
    // it returns, with no settle() between.
    push.setPendingLink(DeepLink::eventInvite("e2"));
    EXPECT_EQ(router().pendingEventInvite(), QString("e2"));
    push.setPendingRoute(Route::goal("g1"));
    EXPECT_EQ(router().currentPath().last(), Route::goal("g1"));
    model->disappear();
}

// The assistant's context is nothing the window shows: a start gathers it
// once the window is drawn.
TEST_F(MainTabTest, AStartGathersTheAssistantsContextOnceTheWindowIsDrawn)
{
    accountWindow();
    // The goals, spaces, circles and habits the gathering may read are answered with empty lists,
    // so it can finish without any content.
    for (const char* route : {"GET /api/v1/spaces", "GET /api/v1/circles", "GET /api/v1/goals"})
        service.answer(route, 200, R"({"items":[]})");
    service.answer("GET /api/v1/habits", 200, R"({"habits":[],"marks":[],"supported":[],"sprouts":[]})");
    // The wait has to begin before appear(), which is where the gathering is put off.
    AfterFirstPaint::beginWaiting();
    model->appear();
    settle();
    // Everything else has settled by now, so a missing context shows that the gathering waits for
    // the painting and not merely for its turn.
    EXPECT_FALSE(data->store().meta(QStringLiteral("localAssistantContext")));
    AfterFirstPaint::painted();
    settle();
    EXPECT_TRUE(data->store().meta(QStringLiteral("localAssistantContext")));
    model->disappear();
}

TEST_F(MainTabTest, AGoogleCalendarLinkIsConfirmedOnlyWithStateAndProof)
{
    accountWindow();
    // A state without its proof fails on the spot: the flag is set and the service is not asked.
    runTask(model->confirmGoogleCalendar(QString("s"), std::nullopt));
    EXPECT_TRUE(data->googleCalendarFailed());
    EXPECT_EQ(service.count("POST /api/v1/integrations/google-calendar/confirm"), 0);

    data->setGoogleCalendarFailed(false);
    service.answer("POST /api/v1/integrations/google-calendar/confirm", 200,
                   R"({"available":true,"connected":true,"stuck":0})");
    runTask(model->confirmGoogleCalendar(QString("s"), QString("p")));
    EXPECT_FALSE(data->googleCalendarFailed());
    // Only the successful confirmation has raised the counter; the failed attempt before it did
    // not.
    EXPECT_EQ(data->revision(AppData::Revision::googleCalendar), 1);

    service.answer("POST /api/v1/integrations/google-calendar/confirm", 500, "{}");
    // A link, unlike the direct calls above, is taken only while a connection waits, so the wait
    // must be set up first with the same state "s". The service's 500 then ends it as failed.
    GoogleCalendarReturn::shared().expect(QUrl("https://accounts.example/consent?state=s"));
    push.setPendingLink(DeepLink::googleCalendar(QString("s"), QString("p")));
    model->handlePendingLink();
    settle();
    EXPECT_TRUE(data->googleCalendarFailed());
}

// A return link confirms only the connection the user started, once, with
// the state its consent page named (any state when it named none), however
// long the consent took and across a restart of the program.
TEST_F(MainTabTest, AGoogleCalendarReturnIsTakenOnlyForTheWaitingConnectionOnce)
{
    accountWindow();
    service.answer("POST /api/v1/integrations/google-calendar/confirm", 200,
                   R"({"available":true,"connected":true,"stuck":0})");
    // Delivers a return link, lets its work finish and gives the number of confirm requests since
    // the test began. The number adds up over the test, so an unchanged one means that this return
    // asked nothing.
    const auto returns = [this](std::optional<QString> state) {
        push.setPendingLink(state ? DeepLink::googleCalendar(*state, QString("proof1"))
                                  : DeepLink::googleCalendar(std::nullopt, std::nullopt));
        model->handlePendingLink();
        settle();
        return service.count("POST /api/v1/integrations/google-calendar/confirm");
    };
    GoogleCalendarReturn& waiting = GoogleCalendarReturn::shared();
    // The wait is shared by the program, so one left by another test is dropped first.
    waiting.forget();
    EXPECT_EQ(returns("state1"), 0) << "no connection was started";

    // The expected state is read from the consent page's query, here "state1".
    waiting.expect(QUrl("https://accounts.example/consent?client=c&state=state1"));
    EXPECT_EQ(returns("state2"), 0) << "another connection's state";
    // The foreign state did not use up the wait, so the right one is still accepted after it and
    // makes the first request.
    EXPECT_EQ(returns("state1"), 1);
    EXPECT_EQ(returns("state1"), 1) << "a second return of the same connection";
    EXPECT_FALSE(waiting.isWaiting());
    EXPECT_EQ(push.pendingLink(), std::nullopt);

    // A return with neither state nor proof ends the waiting connection as
    // failed, without a request; with nothing waiting it changes nothing.
    data->setGoogleCalendarFailed(false);
    EXPECT_EQ(returns(std::nullopt), 1);
    EXPECT_FALSE(data->googleCalendarFailed()) << "nothing waited";
    // A bare return ends the wait whether or not the consent page named a state. The count stays
    // at 1 through both turns.
    for (const char* consent : {"https://accounts.example/consent?client=c&state=state1",
                                "https://accounts.example/consent?client=c"}) {
        data->setGoogleCalendarFailed(false);
        waiting.expect(QUrl(consent));
        EXPECT_EQ(returns(std::nullopt), 1) << consent;
        EXPECT_TRUE(data->googleCalendarFailed()) << consent;
        EXPECT_FALSE(waiting.isWaiting()) << consent;
    }
    data->setGoogleCalendarFailed(false);

    // A consent page that named no state: the first return with one is
    // taken, once.
    waiting.expect(QUrl("https://accounts.example/consent?client=c"));
    // The second request comes from the first return; the same link again finds nothing waiting
    // and leaves the count at 2.
    EXPECT_EQ(returns("state1"), 2);
    EXPECT_EQ(returns("state1"), 2);

    // The wait is kept in the settings: a day later, after a restart (a new
    // settings object on the same file), the return is still taken.
    waiting.expect(QUrl("https://accounts.example/consent?state=state3"));
    clock.advance(std::chrono::hours(24));
    // The values must be in the file before a second settings object opens it, or the wait would
    // be missing there.
    defaults->sync();
    QSettings reopened(defaults->fileName(), QSettings::IniFormat);
    UserDefaults::setStandard(&reopened);
    EXPECT_TRUE(waiting.isWaiting());
    EXPECT_EQ(returns("state3"), 3) << "a return after a long consent and a restart";
    EXPECT_FALSE(waiting.isWaiting());
    // The reopened settings are a local object, so the standard ones must be put back before it
    // goes out of scope.
    UserDefaults::setStandard(defaults.get());
}

// Signing out, or another account taking the session, ends the wait; a
// start that restores the same account keeps it.
TEST_F(MainTabTest, ACalendarConnectionWaitEndsWithItsAccount)
{
    test->startLocal();
    GoogleCalendarReturn& waiting = GoogleCalendarReturn::shared();
    // The wait notices account changes only in the session it follows, so this comes before the
    // first of them.
    waiting.follow(test->session);
    waiting.expect(QUrl("https://accounts.example/consent?state=s1"));
    ASSERT_TRUE(waiting.isWaiting());
    // A second start with the same local account stands for a restart of the program.
    test->startLocal();
    EXPECT_TRUE(waiting.isWaiting()) << "the same account again";
    runTask(test->session.signOut());
    EXPECT_FALSE(waiting.isWaiting()) << "the wait survived the sign-out";

    // This wait begins while nobody is signed in, so the account that starts next is not the one
    // it belongs to, and the wait ends.
    waiting.expect(QUrl("https://accounts.example/consent?state=s2"));
    test->startLocal();
    EXPECT_FALSE(waiting.isWaiting()) << "the next account took the wait over";
}

TEST_F(MainTabTest, AnInvitationResumesAfterSignIn)
{
    accountWindow();
    // The wish to invite is kept in the settings across the sign-in; the model removes it only
    // once it has something to show.
    defaults->setValue("guest.resumeAfterSignIn", "invite");
    // Not while something stands in front of the window.
    runTask(model->resumeInvitation());
    EXPECT_EQ(service.count("GET /api/v1/circles"), 0);

    model->setScreenFree(true);
    // With the circles unknown nothing can be offered. The wish stays in the settings, so the next
    // call can try again.
    service.answer("GET /api/v1/circles", 503, "{}");
    runTask(model->resumeInvitation());
    EXPECT_EQ(model->resumeInvite(), std::nullopt);
    EXPECT_TRUE(defaults->contains("guest.resumeAfterSignIn"));

    // The solo circle comes first in the list but cannot be the one to invite into; the family
    // circle is chosen, giving "invite-fam".
    service.answer("GET /api/v1/circles", 200, "{\"items\":[" + circle("solo1", "solo") + "," + circle("fam", "family") + "]}");
    runTask(model->resumeInvitation());
    ASSERT_TRUE(model->resumeInvite().has_value());
    EXPECT_EQ(model->resumeInvite()->identifier(), "invite-fam");
    EXPECT_FALSE(defaults->contains("guest.resumeAfterSignIn"));

    model->setResumeInvite(std::nullopt);
    defaults->setValue("guest.resumeAfterSignIn", "invite");
    // With only a solo circle there is nowhere to invite to, so the sheet offers to make a circle
    // first.
    service.answer("GET /api/v1/circles", 200, "{\"items\":[" + circle("solo1", "solo") + "]}");
    runTask(model->resumeInvitation());
    EXPECT_EQ(model->resumeInvite()->identifier(), "new-circle");

    // The new circle's space is made; a moment later its invitation shows.
    FamilyCircle made = FamilyCircle::fromJson(QJsonDocument::fromJson(circle("new", "family")).object());
    Space created;
    created.id = QStringLiteral("s-new");
    created.name = QStringLiteral("Home");
    created.owner.kind = QStringLiteral("circle");
    created.owner.id = made.id;
    // The sheet does not change at once: "new-circle" stays until resumePause has passed on the
    // clock, and only then becomes "invite-new".
    model->resumedSpaceCreated(created, made);
    EXPECT_EQ(model->resumeInvite()->identifier(), "new-circle");
    clock.advance(MainTabModel::resumePause);
    settle();
    EXPECT_EQ(model->resumeInvite()->identifier(), "invite-new");
}

TEST_F(MainTabTest, TheBusyQuestionFollowsTheAcceptedInvitation)
{
    accountWindow();
    const FamilyCircle joined = FamilyCircle::fromJson(QJsonDocument::fromJson(circle("c1", "family")).object());
    router().setPendingInviteToken(QString("tok"));
    // The question is remembered at once but held back while the invitation's token is still set,
    // so the two never show together. Clearing the token is enough to bring it up.
    model->inviteAccepted(joined, std::nullopt);
    EXPECT_EQ(model->busyAsk(), joined);
    EXPECT_FALSE(model->showsBusyQuestion());
    router().setPendingInviteToken(std::nullopt);
    EXPECT_TRUE(model->showsBusyQuestion());

    // "Turn on" while the service fails: the question goes, a sync runs.
    service.answer("PUT /api/v1/circles/c1/busy-sharing", 503, "{}");
    const int syncs = engine->syncs;
    model->enableBusySharing();
    // The question is gone before settle(), so it does not wait for the service's answer.
    EXPECT_EQ(model->busyAsk(), std::nullopt);
    settle();
    EXPECT_EQ(service.count("PUT /api/v1/circles/c1/busy-sharing"), 1);
    // The sync runs although the request was refused with 503.
    EXPECT_GT(engine->syncs, syncs);
}

TEST_F(MainTabTest, SheetCallbacksOpenTheirScreens)
{
    accountWindow();
    router().setPendingEventInvite(QString("e-token"));
    // Accepting does two things in the router: it clears the token, which closes the sheet, and
    // opens the event on the current path.
    model->eventInviteAccepted("ev1");
    EXPECT_EQ(router().pendingEventInvite(), std::nullopt);
    EXPECT_EQ(router().currentPath().last(), Route::event("ev1"));

    router().setPendingBooking(QString("b-token"));
    model->showMyBookings();
    EXPECT_EQ(router().pendingBooking(), std::nullopt);
    EXPECT_EQ(router().currentPath().last(), Route::bookings());

    router().setShowsQuickAdd(true);
    router().setQuickAddSpaceId(QString("s1"));
    // Closing must forget the chosen space along with the sheet, or the next quick add would start
    // in "s1".
    model->quickAddClosed();
    EXPECT_FALSE(router().showsQuickAdd());
    EXPECT_EQ(router().quickAddSpaceId(), std::nullopt);
}

TEST_F(MainTabTest, AGuestActionThatNeedsAnAccountOffersItsMoment)
{
    guestWindow();
    // The refused request's route decides which moment is offered: one ending in "invites" gives
    // the invitation's.
    notices.post(MainTabModel::needsAccountNotice, {{"route", "circles/c1/invites"}});
    EXPECT_EQ(router().guestMoment(), GuestMoment::invite);
    // One moment at a time.
    notices.post(MainTabModel::needsAccountNotice, {{"route", "ai/chat"}});
    EXPECT_EQ(router().guestMoment(), GuestMoment::invite);

    router().setGuestMoment(std::nullopt);
    // The assistant's route leads to the cloud moment, and the guest declined that one three days
    // ago, so it is not offered again yet.
    defaults->setValue("guest.moment.cloud.declinedAt", clock.now().addDays(-3));
    notices.post(MainTabModel::needsAccountNotice, {{"route", "ai/chat"}});
    EXPECT_EQ(router().guestMoment(), std::nullopt);
    // A notice without a route falls back to the general account moment, which the refusal of the
    // cloud moment does not hold back.
    notices.post(MainTabModel::needsAccountNotice, {});
    EXPECT_EQ(router().guestMoment(), GuestMoment::account);
}

// A change the guest's workspace refuses reaches the window listening to
// the program's notices, which offers its moment. What the guest did not
// ask for offers nothing: a refused read, or the card of a task just deleted
// saying the guest has left it.
TEST_F(MainTabTest, AChangeTheGuestsWorkspaceRefusesOffersItsMoment)
{
    test->startLocal();
    data = guest();
    // The window is built by hand here because the model takes its notices when it is made, and
    // this test needs the program's shared ones instead of the fixture's own.
    MainTabEnvironment environment = windowEnvironment();
    environment.notices = &InProcessNotices::shared();
    model = std::make_unique<MainTabModel>(app_data_fixture::localUser(QStringLiteral("guest1")), *data,
                                           test->session, *preferences, environment);
    const QString island = data->store().spaces().first().id;
    ASSERT_FALSE(data->addTask(QStringLiteral("Water the plants"), island, false));
    const Item task = data->store().items(LocalStore::Filter::space(island)).first();
    data->delete_(task);
    EXPECT_THROW(runTask(data->client().itemLimits()), ZazorClient::APIError);
    EXPECT_THROW(runTask(data->client().stopEditing(task.id)), ZazorClient::APIError);
    EXPECT_THROW(runTask(data->client().markEditing(task.id, std::nullopt)), ZazorClient::APIError);
    // Notices still on their way are delivered first, so the empty moment below is not just an
    // early look.
    settle();
    EXPECT_EQ(router().guestMoment(), std::nullopt);
    EXPECT_THROW(runTask(data->client().createInvite(QStringLiteral("c1"), QStringLiteral("member"), std::nullopt,
                                                     std::nullopt, {})),
                 ZazorClient::APIError);
    EXPECT_EQ(router().guestMoment(), GuestMoment::invite);
}

TEST_F(MainTabTest, ChatsFollowTheServiceAndADayOfGrace)
{
    accountWindow();
    // The service is down, so in this part only the mark in the store can turn chats on.
    service.answer("GET /api/v1/talk/config", 503, "{}");
    const double now = double(clock.now().toSecsSinceEpoch());
    data->store().setMeta("talk.enabled", QString::number(now - 2 * 3600));
    model->quickStartTalk();
    EXPECT_TRUE(data->talkEnabled());

    // Chats were switched on above. They are set back so that the older mark, past its day, is
    // seen not to switch them on.
    data->setTalkEnabled(false);
    data->store().setMeta("talk.enabled", QString::number(now - 25 * 3600));
    model->quickStartTalk();
    EXPECT_FALSE(data->talkEnabled());
    // A failed check is no answer: it neither turns chats on nor replaces the mark.
    runTask(model->checkTalkAvailability());
    EXPECT_FALSE(data->talkEnabled());

    service.answer("GET /api/v1/talk/config", 200, chatsConfig);
    service.answer("GET /api/v1/talk/unread", 200, R"({"count":4})");
    runTask(model->checkTalkAvailability());
    EXPECT_TRUE(data->talkEnabled());
    EXPECT_EQ(data->talkUnread(), 4);
    // The successful check writes the time anew, as seconds with three decimals, so the expected
    // text has to be formatted in the same way.
    EXPECT_EQ(data->store().meta("talk.enabled"), QString::number(now, 'f', 3));

    // Switched off while the chats tab is on screen.
    router().setTab(AppTab::talk);
    // A clear "no" from the service counts at once, unlike a failure. The tab falls back to today,
    // the unread count of 4 goes, and the mark is removed so that a later quick start cannot bring
    // chats back.
    service.answer("GET /api/v1/talk/config", 200, emptyConfig);
    runTask(model->checkTalkAvailability());
    EXPECT_FALSE(data->talkEnabled());
    EXPECT_EQ(router().tab(), AppTab::today);
    EXPECT_EQ(data->talkUnread(), 0);
    EXPECT_EQ(data->store().meta("talk.enabled"), std::nullopt);
}

TEST_F(MainTabTest, TheChatsCheckRepeatsEveryMinuteWhileTheApplicationIsActive)
{
    accountWindow();
    service.answer("GET /api/v1/talk/config", 200, emptyConfig);
    model->appear();
    settle();
    // The first check comes with the window itself and does not wait for an interval.
    EXPECT_EQ(service.count("GET /api/v1/talk/config"), 1);
    clock.advance(MainTabModel::talkPollInterval);
    settle();
    EXPECT_EQ(service.count("GET /api/v1/talk/config"), 2);

    model->setSceneActive(false);
    // Three intervals pass while the application is inactive, and the count stays at 2.
    clock.advance(MainTabModel::talkPollInterval * 3);
    settle();
    EXPECT_EQ(service.count("GET /api/v1/talk/config"), 2);
    // Becoming active asks at once, without waiting for the rest of an interval.
    model->setSceneActive(true);
    settle();
    EXPECT_EQ(service.count("GET /api/v1/talk/config"), 3);
    model->disappear();
}

// A guest's Chats tab follows what the service says of chats without an
// account (it invites to sign in); a failed answer shows none. Energy
// points are an account's: nothing is asked for them.
TEST_F(MainTabTest, AGuestAsksTheServiceForChatsButNotForEnergy)
{
    guestWindow();
    service.answer("GET /api/v1/talk/availability", 200, R"({"chats":true})");
    // An answer is ready although none should be fetched: if the model did ask, a balance of 10
    // would show.
    service.answer("GET /api/v1/me/energy", 200, R"({"balance":10})");
    runTask(model->checkTalkAvailability());
    runTask(model->refreshEnergy());
    EXPECT_TRUE(data->talkEnabled());
    EXPECT_EQ(service.count("GET /api/v1/talk/availability"), 1);
    EXPECT_FALSE(model->energy().balance().has_value());
    EXPECT_EQ(service.count("GET /api/v1/me/energy"), 0);

    service.answer("GET /api/v1/talk/availability", 503, R"({"error":{"code":"down","message":"Down"}})");
    runTask(model->checkTalkAvailability());
    EXPECT_FALSE(data->talkEnabled());
    EXPECT_EQ(data->talkUnread(), 0);
}

TEST_F(MainTabTest, SettingsChangesKeepTheSelectedTabPossible)
{
    accountWindow();
    router().setTab(AppTab::calendar);
    // The calendar is no longer among the tabs, so the selection moves to the first one left,
    // spaces. With an empty list it moves to today.
    preferences->setTabs({AppTab::spaces, AppTab::today}, std::nullopt);
    EXPECT_EQ(router().tab(), AppTab::spaces);
    preferences->setTabs({}, std::nullopt);
    EXPECT_EQ(router().tab(), AppTab::today);

    // The finance tab depends on its module: removing the module moves the selection to today only
    // when finance is the selected tab. On the calendar the same change leaves the selection
    // alone.
    data->setModules({"finance"});
    router().setTab(AppTab::finance);
    data->setModules({});
    EXPECT_EQ(router().tab(), AppTab::today);
    data->setModules({"finance"});
    router().setTab(AppTab::calendar);
    data->setModules({});
    EXPECT_EQ(router().tab(), AppTab::calendar);
}

TEST_F(MainTabTest, CallsGetTheirClientAndARingingCallComesUp)
{
    accountWindow();
    // The spy must listen before the calls are fetched, as the stop is signalled during that
    // fetch.
    QSignalSpy stops(&TalkVoicePlayback::shared(), &TalkVoicePlayback::stopped);
    // The call was started by "u2" and not by the window's own "acc1", and it is marked to ring,
    // so it comes up as ringing.
    service.answer("GET /api/v1/talk/calls", 200, R"({"items":[{"id":"call1","threadId":"t1","ring":true,
        "video":false,"status":"active","createdBy":"u2","participants":["u2"],"endsAt":"2026-01-15T10:00:00Z",
        "createdAt":"2026-01-15T09:00:00Z"}]})");
    runTask(model->refreshCalls());
    EXPECT_TRUE(calls.client.has_value());
    ASSERT_TRUE(calls.current().has_value());
    EXPECT_EQ(calls.current()->callId, QStringLiteral("call1"));
    EXPECT_EQ(calls.status(), TalkCalls::Status::ringing());

    // A call becoming current stops chat playback; closing its screen
    // folds it into the pill.
    EXPECT_EQ(stops.count(), 1);
    EXPECT_TRUE(model->showsCallScreen());
    model->closeCallScreen();
    EXPECT_FALSE(model->showsCallScreen());
    EXPECT_TRUE(model->showsCallPill());
    // Whether the call is folded is kept by the call controller, and the model's two answers
    // follow it. Unfolding it there brings the screen back.
    calls.setMinimized(false);
    EXPECT_TRUE(model->showsCallScreen());
}

TEST_F(MainTabTest, OnlyANewEnergyGainLaunchesAFlight)
{
    accountWindow();
    service.answer("GET /api/v1/me/energy", 200, R"({"balance":10})");
    // The first balance is only a starting point: with nothing to compare it to, 10 is not a gain.
    runTask(model->refreshEnergy());
    EXPECT_EQ(model->energy().balance(), 10);
    EXPECT_FALSE(model->energyFlight().floating());

    // A click on a check shortly before: the gain rises from it.
    model->energyFlight().setOrigin(QPointF(40, 50), clock.now());
    // The gain is the difference to the last known balance, 15 - 10 = 5.
    service.answer("GET /api/v1/me/energy", 200, R"({"balance":15})");
    runTask(model->refreshEnergy());
    ASSERT_TRUE(model->energyFlight().floating());
    EXPECT_EQ(model->energyFlight().floating()->amount, 5);
    EXPECT_EQ(model->energyFlight().floating()->at, QPointF(40, 50));
    const QUuid label = model->energyFlight().floating()->id;
    // The same gain seen again starts nothing new.
    model->energyFlight().setOrigin(QPointF(40, 50), clock.now());
    // The balance is still 15, so the difference is 0 and the label keeps its id, even with a
    // fresh origin set.
    runTask(model->refreshEnergy());
    EXPECT_EQ(model->energyFlight().floating()->id, label);
}

// Sparks fly to the chip only while motion is not reduced, by the
// interface's switch or the desktop's, as each stands at the gain.
TEST_F(MainTabTest, ReducedMotionKeepsTheSparksOfAGainAtHome)
{
    accountWindow();
    InMemoryDesktopMotion desktop;
    Motion::followDesktop(&desktop);
    // The sparks need a place to fly to, so the chip's rectangle is set before the first gain.
    model->energyFlight().setTarget(QRectF(300, 10, 60, 24));
    // One setting of the two switches and whether sparks are expected under it.
    struct Case {
        const char* name;
        bool animations;
        bool desktopOff;
        bool sparks;
    };
    // The balance grows by 5 in each turn, through 15, 20 and 25, so every case sees a gain of the
    // same size.
    qint64 balance = 10;
    service.answer("GET /api/v1/me/energy", 200, R"({"balance":10})");
    runTask(model->refreshEnergy());
    for (const Case& test : {Case{"moving", true, false, true}, Case{"interface calm", false, false, false},
                             Case{"desktop calm", true, true, false}}) {
        Animations::setEnabled(test.animations);
        desktop.setAnimationsOff(test.desktopOff);
        // A flight from the turn before is ended first, or it would be taken for one started by
        // this gain.
        model->energyFlight().land();
        model->energyFlight().setOrigin(QPointF(40, 50), clock.now());
        balance += 5;
        service.answer("GET /api/v1/me/energy", 200, QStringLiteral(R"({"balance":%1})").arg(balance).toUtf8());
        runTask(model->refreshEnergy());
        clock.advance(std::chrono::seconds(1));
        ASSERT_TRUE(model->energyFlight().floating()) << test.name;
        EXPECT_EQ(model->energyFlight().floating()->amount, 5) << test.name;
        // The floating label appears in all three cases; only the sparks depend on the switches.
        EXPECT_EQ(model->energyFlight().flight().has_value(), test.sparks) << test.name;
        model->energyFlight().clearFloating();
    }
    Animations::setEnabled(false);
    // The desktop object is local to this test, so the shared motion setting must let go of it
    // before the test returns.
    Motion::followDesktop(nullptr);
}

TEST_F(MainTabTest, TheRecordButtonStaysOffTheAssistantAndChats)
{
    accountWindow();
    // Going through all cases means that a newly added tab is expected to show the button unless
    // it is named here.
    for (AppTab tab : AppTab::allCases()) {
        router().setTab(tab);
        EXPECT_EQ(model->showsRecordButton(), tab != AppTab::ai && tab != AppTab::talk) << tab.rawValue().toStdString();
    }
    const qint64 requests = router().voiceRequest();
    model->recordVoice();
    EXPECT_EQ(router().voiceRequest(), requests + 1);
    // The button's recording does not wait for input, whereas the one asked for by a voice link
    // does.
    EXPECT_FALSE(router().voiceWaitsForInput());
}

TEST_F(MainTabTest, QuickAddPrefersTheIslandInContext)
{
    guestWindow();
    const QList<Space> spaces = data->store().spaces();
    ASSERT_FALSE(spaces.isEmpty());
    // The id belongs to no space, so the context asks for an island that cannot be found.
    router().setQuickAddSpaceId(QString("missing"));
    const MainTabModel::QuickAdd arguments = model->quickAddArguments();
    EXPECT_EQ(arguments.spaces.size(), spaces.size());
    // An island that does not exist gives way to the guest's own.
    EXPECT_EQ(arguments.preferredSpace, spaces.first().id);
    // The day offered is the test clock's present moment, not the computer's.
    EXPECT_EQ(arguments.day, clock.now());
}

}  // namespace main_tab_model_test
