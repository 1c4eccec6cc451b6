/*
 * Drives an AppData state through sync runs, retries, account merging, device registration and
 * reminder planning, with nothing real behind it. The fixture supplies a scripted engine that
 * takes its outcomes from a queue, a service that answers by method and path, and a clock that
 * moves only when told. A test therefore scripts outcomes and answers first, starts a run, then
 * advances the clock and counts the calls that reached the engine or the service. States of the
 * same account share one stored database, so building a second one stands for a restart. The last
 * test swaps the scripted engine for the store's own.
 */
#include "DozudOru/tests/AppDataFixture.h"
#include "testing/WaitFor.h"
#include "platform/async/AfterFirstPaint.h"

#include "DozudOru/goals/GoalsModel.h"
#include "DozudOru/habits/HabitsModel.h"
#include "platform/network/plugin/QtHttpTransport.h"

#include <QtTest/QTest>

namespace app_data_sync_test {

using namespace app_data_fixture;
using namespace std::chrono_literals;

class AppDataSync : public AppDataTest {
protected:
    // The limits 40 and 900 differ from the fall-back of 50 and 2000, so a test can tell a fetched
    // pair from one that was never fetched.
    void SetUp() override
    {
        AppDataTest::SetUp();
        // Here the service gives item limits other than the defaults.
        service.answer("GET /api/v1/items/config", 200, R"({"maxSteps":40,"maxStepTitleLength":900})");
    }
};

TEST_F(AppDataSync, RetriesAfterGrowingPausesWhileOfflineAndStartsAgainAfterASuccess)
{
    const auto data = account();
    // Six failures cover the direct run and the first five retries. The sixth retry finds the
    // script empty and succeeds, which is why the state is idle after the loop.
    for (int i = 0; i < 6; ++i)
        engine->outcomes.push_back(ScriptedSyncEngine::offline());

    runTask(data->sync());
    EXPECT_EQ(data->syncState(), AppData::SyncState::offline());
    EXPECT_TRUE(data->isDisconnected());
    EXPECT_TRUE(data->hasRetryPending());

    // The pause doubles from 5 s up to a ceiling: after 40 s it would be 80 s but stays at 60 s.
    // The second 60 s shows that the ceiling holds.
    for (const auto pause : {5s, 10s, 20s, 40s, 60s, 60s}) {
        const int before = engine->syncs;
        // Stopping 1 ms short proves that the retry isn't early, and the last millisecond that it
        // isn't late. Together they move the clock by exactly one pause, so the next pause is
        // measured from the retry itself.
        clock.advance(pause - 1ms);
        EXPECT_EQ(engine->syncs, before) << "a retry came before " << pause.count() << " s";
        clock.advance(1ms);
        EXPECT_EQ(engine->syncs, before + 1) << "no retry after " << pause.count() << " s";
    }
    EXPECT_EQ(data->syncState(), AppData::SyncState::idle());
    EXPECT_FALSE(data->isDisconnected());
    EXPECT_FALSE(data->hasRetryPending());
    EXPECT_EQ(data->retryDelay(), 5s);
    // Both outcomes went out once; the repeated offline ones were thinned out.
    EXPECT_EQ(eventOutcomes("sync:result"), (QStringList{"offline", "success"}));

    // After the success the next failure waits the first pause again.
    engine->outcomes.push_back(ScriptedSyncEngine::offline());
    runTask(data->sync());
    // The count is taken after the direct run has failed, so the one extra run seen below can only
    // be the retry. Had the pause stayed at 60 s, 5 s would not bring it.
    const int before = engine->syncs;
    clock.advance(5s);
    EXPECT_EQ(engine->syncs, before + 1);
}

TEST_F(AppDataSync, ServiceErrorsFailTheStateWithoutARetry)
{
    // A refusal with 409 or 400 is shown to the user as a notice, while a 500 only marks the state
    // as failed.
    struct Case {
        int status;
        bool setsNotice;
    };
    for (const Case& c : {Case{409, true}, Case{400, true}, Case{500, false}}) {
        // Each status gets an account of its own, so no notice or state carries over. The check
        // for exactly one sync per case also relies on the engine's counter starting anew with
        // each account.
        const auto data = account(QStringLiteral("acc%1").arg(c.status));
        engine->outcomes.push_back(ScriptedSyncEngine::server(c.status, QStringLiteral("Refused %1").arg(c.status)));
        runTask(data->sync());
        EXPECT_EQ(data->syncState(), AppData::SyncState::failed(QStringLiteral("Refused %1").arg(c.status)));
        EXPECT_EQ(data->notice(),
                  c.setsNotice ? std::optional<QString>(QStringLiteral("Refused %1").arg(c.status)) : std::nullopt);
        EXPECT_FALSE(data->isDisconnected());
        EXPECT_FALSE(data->hasRetryPending());
        // Twice the longest retry pause: a retry planned with any pause of the 5 to 60 s series
        // would have run by now.
        clock.advance(120s);
        EXPECT_EQ(engine->syncs, 1) << c.status;
    }
    // Three runs failed, at 0, 120 and 240 s of the clock, yet one event went out. The
    // thinning-out thus spans accounts and does not treat another status code as a new outcome.
    EXPECT_EQ(eventOutcomes("sync:result"), (QStringList{"server"}));
    EXPECT_EQ(eventOutcomes("workflow:failure").size(), 1);
}

TEST_F(AppDataSync, ACancelledRunGoesOfflineAndALateRetryAfterASuccessDoesNothing)
{
    const auto data = account();
    engine->outcomes.push_back(ScriptedSyncEngine::cancelled());
    runTask(data->sync());
    // The event tells a cancelled run from an offline one, although both leave the same state and
    // a pending retry.
    EXPECT_EQ(eventOutcomes("sync:result"), (QStringList{"cancelled"}));
    EXPECT_EQ(data->syncState(), AppData::SyncState::offline());
    EXPECT_TRUE(data->hasRetryPending());

    // This run succeeds while the first retry, due after 5 s, is still waiting. The 10 s below
    // pass that moment, so a retry that was not dropped would raise the count to 3.
    runTask(data->sync());
    EXPECT_EQ(engine->syncs, 2);
    clock.advance(10s);
    EXPECT_EQ(engine->syncs, 2);
}

TEST_F(AppDataSync, RejectedChangesSetTheNoticeToTheLastOne)
{
    const auto data = account();
    engine->outcomes.push_back(ScriptedSyncEngine::notices({"first", "second"}));
    // The text is put in the store before the run, as the place where a rejected change leaves its
    // words. The run has to pick it up from there and offer it as recovered text beside the
    // notice.
    data->store().setMeta(QStringLiteral("rejectedText"), QStringLiteral("my words"));
    runTask(data->sync());
    EXPECT_EQ(data->notice(), QStringLiteral("second"));
    EXPECT_EQ(data->recoveredText(), QStringLiteral("my words"));
    EXPECT_EQ(eventOutcomes("sync:result"), (QStringList{"rejected"}));
}

// A guest's sync has to end before it reaches the engine. The empty request list also rules out
// the side requests of a run, such as those for item limits and merged accounts.
TEST_F(AppDataSync, AGuestRunTouchesNeitherTheStateNorTheService)
{
    const auto data = guest();
    runTask(data->sync());
    EXPECT_EQ(engine->syncs, 0);
    EXPECT_EQ(data->syncState(), AppData::SyncState::idle());
    EXPECT_TRUE(service.requests.isEmpty());
}

TEST_F(AppDataSync, TheNetworkComingBackStartsARunOnlyWhileDisconnected)
{
    const auto data = account();
    // Losing the network changes only hasNetwork(). Being disconnected is the result of a failed
    // run, so with none failed yet the report that it is back starts nothing.
    network->report(false);
    EXPECT_FALSE(data->hasNetwork());
    EXPECT_EQ(data->syncState(), AppData::SyncState::idle());
    EXPECT_FALSE(data->isDisconnected());
    network->report(true);
    EXPECT_EQ(engine->syncs, 0);

    engine->outcomes.push_back(ScriptedSyncEngine::offline());
    runTask(data->sync());
    // Two reports while disconnected: two runs, the second meeting the first.
    engine->gate = SharedOutcome<bool>();
    network->report(true);
    network->report(true);
    EXPECT_EQ(engine->syncs, 3);
    // The gate is opened before the optional is emptied, since emptying it alone would not resolve
    // it. The checks that follow run no event loop, so they depend on the waiting runs being
    // resumed right here.
    engine->gate->resolve(true);
    engine->gate.reset();
    EXPECT_FALSE(data->isDisconnected());
    EXPECT_TRUE(data->hasNetwork());
}

TEST_F(AppDataSync, MergedAccountsAreCheckedAtMostEveryMinuteAndTheirQueuesFolded)
{
    // A database left by a merged account, with a change not yet sent.
    {
        // Both stores live only inside this block. They are destroyed, and their databases let go,
        // before the account's state is built and its sync looks for them.
        const std::unique_ptr<LocalStore> old = LocalStore::open(LocalStore::databaseURL(QStringLiteral("old1")));
        old->enqueue(QStringLiteral("M-OLD"), QStringLiteral("item1"), R"({"op":"delete","mutationId":"M-OLD","itemId":"item1"})",
                     std::nullopt, true);
        // An identifier with a line break after it is not a plain one.
        const std::unique_ptr<LocalStore> odd = LocalStore::open(LocalStore::databaseURL(QStringLiteral("old2\n")));
        odd->enqueue(QStringLiteral("M-ODD"), QStringLiteral("item2"), R"({"op":"delete","mutationId":"M-ODD","itemId":"item2"})",
                     std::nullopt, true);
    }
    // Of the five names only "old1" may be folded: "acc1" is the running account itself, "../acc1"
    // holds path characters, "gone" has no database, and the last one ends in a line break. In the
    // raw string the JSON parser turns \n into that break.
    service.answer("POST /api/v1/account/merge", 200, R"({"aliases":["old1","acc1","../acc1","gone","old2\n"]})");
    const auto data = account();

    runTask(data->sync());
    EXPECT_EQ(engine->resyncs, 1);
    // The list is stored sorted and joined with commas, with the names that were not folded
    // included. A later answer can then be compared with it as a whole, and an equal one causes no
    // further work.
    EXPECT_EQ(data->store().meta(QStringLiteral("mergedAliases")), QStringLiteral("../acc1,acc1,gone,old1,old2\n"));
    ASSERT_EQ(data->store().pending(10).size(), 1);
    EXPECT_EQ(data->store().pending(10).at(0).mutationId, QStringLiteral("M-OLD"));
    // Once its queue has moved over, the old database is deleted. The one with the odd name stays
    // on disk with its change still in it, and that change must not appear among the pending ones.
    EXPECT_FALSE(QFile::exists(LocalStore::databaseURL(QStringLiteral("old1"))));
    EXPECT_TRUE(QFile::exists(LocalStore::databaseURL(QStringLiteral("old2\n"))));
    EXPECT_EQ(data->habits().loads(), 1);
    EXPECT_EQ(data->goals().loads(), 1);

    // At 59 s the merge request is held back, and at 61 s it goes out again. The exact minute is
    // not pinned down here.
    clock.advance(59s);
    runTask(data->sync());
    EXPECT_EQ(service.count("POST /api/v1/account/merge"), 1);
    clock.advance(2s);
    runTask(data->sync());
    EXPECT_EQ(service.count("POST /api/v1/account/merge"), 2);
    // The same list again: no resync, no reload.
    EXPECT_EQ(engine->resyncs, 1);
    EXPECT_EQ(data->habits().loads(), 1);
}

TEST_F(AppDataSync, ItemLimitsAreFetchedOnTheFirstRunThenEveryFiveMinutesAndKept)
{
    // This replaces the answer given in SetUp(), so the first run fails to get limits and the
    // defaults stay in force.
    service.answer("GET /api/v1/items/config", 500, "{}");
    {
        const auto data = account();
        runTask(data->sync());
        EXPECT_EQ(data->itemLimits(), (ItemLimits{50, 2000}));
        service.answer("GET /api/v1/items/config", 200, R"({"maxSteps":40,"maxStepTitleLength":900})");
        // The clock has not moved since the failed request, yet this run asks again: only a
        // successful answer starts the five minutes.
        runTask(data->sync());
        EXPECT_EQ(data->itemLimits(), (ItemLimits{40, 900}));
        // Exactly 300 s is still within the pause, so the count stays at the failed request plus
        // the successful one. One second more makes the third request due.
        clock.advance(300s);
        runTask(data->sync());
        EXPECT_EQ(service.count("GET /api/v1/items/config"), 2);
        clock.advance(1s);
        runTask(data->sync());
        EXPECT_EQ(service.count("GET /api/v1/items/config"), 3);
    }
    // No run takes place on this new state, so the limits can only come from the settings, where
    // they are kept under a key ending in the account's id.
    EXPECT_EQ(account()->itemLimits(), (ItemLimits{40, 900}));
    // Stored bytes that do not parse give the defaults again, not a partly filled pair.
    defaults->setValue(QStringLiteral("item-limits.acc1"), QByteArray("{broken"));
    EXPECT_EQ(account()->itemLimits(), (ItemLimits{50, 2000}));
}

TEST_F(AppDataSync, AStoredRejectionIsShownOnceAfterARestart)
{
    {
        const auto data = account();
        data->store().setMeta(QStringLiteral("syncLastRejection"), QStringLiteral("The change was rejected"));
        data->store().setMeta(QStringLiteral("rejectedText"), QStringLiteral("lost words"));
    }
    {
        // Building the state is enough to show the stored rejection. Reading it also uses it up,
        // so the third state below has no notice.
        const auto data = account();
        EXPECT_EQ(data->notice(), QStringLiteral("The change was rejected"));
        EXPECT_EQ(data->recoveredText(), QStringLiteral("lost words"));
    }
    EXPECT_FALSE(account()->notice().has_value());
}

TEST_F(AppDataSync, AGuestStateAndAnAccountStateAreBuiltApart)
{
    // The push centre is shared by the whole process and other tests may have raised its counter,
    // so the checks compare with the value at the start.
    const int registrations = PushCenter::shared().remoteRegistrationRequests();
    const auto local = guest();
    EXPECT_TRUE(local->isLocal());
    EXPECT_NE(local->localWorkspace(), nullptr);
    EXPECT_TRUE(local->client().hasLocalTransport());
    EXPECT_FALSE(local->habits().enabled());
    EXPECT_FALSE(local->goals().enabled());
    EXPECT_FALSE(local->financeEnabled());
    EXPECT_EQ(PushCenter::shared().remoteRegistrationRequests(), registrations);

    const auto online = account();
    // The list is written after this state was built. It is therefore checked on another state
    // over the same store, which finds it there.
    online->store().setMeta(QStringLiteral("me.modules"), QStringLiteral(R"(["finance"])"));
    EXPECT_FALSE(online->isLocal());
    EXPECT_EQ(online->localWorkspace(), nullptr);
    EXPECT_TRUE(online->habits().enabled());
    EXPECT_EQ(PushCenter::shared().remoteRegistrationRequests(), registrations + 1);
    EXPECT_TRUE(account(QStringLiteral("acc1"))->financeEnabled());
}

TEST_F(AppDataSync, RegistrationRunsOneAtATimeAndOnlyWhenSomethingChanged)
{
    const auto data = account();
    service.gate = SharedOutcome<bool>();
    // A QCoro task runs as soon as it is called, up to its first real wait. The first request is
    // thus already at the gate when the other three calls arrive, and they have to wait behind it.
    auto first = data->registerDevice();
    auto second = data->registerDevice();
    auto third = data->registerDevice();
    auto fourth = data->registerDevice();
    EXPECT_EQ(service.count("PUT /api/v1/devices/DEVICE-1"), 1);
    service.gate->resolve(true);
    service.gate.reset();
    runTask(std::move(first));
    // The three waiting requests made one more run, which found nothing new.
    EXPECT_EQ(service.count("PUT /api/v1/devices/DEVICE-1"), 1);
    EXPECT_FALSE(data->isRegistering());
    EXPECT_TRUE(data->lastRegistration().has_value());

    PushCenter::shared().setToken(QStringLiteral("0aff00"));
    runTask(data->registerDevice());
    EXPECT_EQ(service.count("PUT /api/v1/devices/DEVICE-1"), 2);
    // Taking the token away is a change as well and sends a third registration for DEVICE-1, which
    // the total at the end of the test counts.
    PushCenter::shared().setToken(std::nullopt);
    runTask(data->registerDevice());

    // A full resync made a new device id: the same registration goes out under it.
    service.answer("PUT /api/v1/devices/DEVICE-2", 200, R"({"deviceId":"DEVICE-2"})");
    // A new device id makes the unchanged content due once more. The second call below finds that
    // id registered already and sends nothing.
    engine->device = QStringLiteral("DEVICE-2");
    runTask(data->registerDevice());
    runTask(data->registerDevice());
    EXPECT_EQ(service.count("PUT /api/v1/devices/DEVICE-2"), 1);
    EXPECT_EQ(service.count("PUT /api/v1/devices/DEVICE-1"), 3);
}

// The device requests of an account that is closed while they wait.
TEST_F(AppDataSync, DeviceRequestsThatOutliveTheStateTouchNothingOfIt)
{
    for (const bool registering : {true, false}) {
        SCOPED_TRACE(registering);
        auto data = account();
        SharedOutcome<bool> gate;
        // The engine holds back the device id, so each request is suspended before it can send
        // anything to the service.
        engine->deviceGate = gate;
        QCoro::Task<> waiting = registering ? data->registerDevice() : data->unregisterDevice();
        // The service counts across both passes of the loop, so each pass compares with its own
        // starting values.
        const int registered = service.count("PUT /api/v1/devices/DEVICE-1");
        const int unregistered = service.count("DELETE /api/v1/devices/DEVICE-1");
        // The state is destroyed while the request still waits, and only then is the gate opened.
        // Whatever the coroutine does after that has to manage without the state's members.
        data.reset();
        gate.resolve(true);
        settle();
        EXPECT_EQ(service.count("PUT /api/v1/devices/DEVICE-1"), registered) << "no registration for a closed account";
        // Signing out still tells the service, with the client the request began with.
        EXPECT_EQ(service.count("DELETE /api/v1/devices/DEVICE-1"), unregistered + (registering ? 0 : 1));
    }
}

TEST(AppDataRegistration, ANewerSyncTimeAloneIsDueOnlyAfterTenMinutes)
{
    DeviceRegistration last;
    last.locale = QStringLiteral("en");
    last.syncedAt = QDateTime(QDate(2026, 1, 1), QTime(9, 0), Qt::UTC);
    struct Case {
        std::optional<QDateTime> syncedAt;
        bool due;
    };
    const QDateTime base = *last.syncedAt;
    // The difference counts in both directions and must exceed 600 s: 601 s later or earlier is
    // due, exactly 600 s is not. A sync time that is missing now but was known before is due at
    // once.
    for (const Case& c : {Case{base.addSecs(300), false}, Case{base.addSecs(600), false},
                          Case{base.addSecs(601), true}, Case{base.addSecs(-601), true}, Case{std::nullopt, true}}) {
        DeviceRegistration next = last;
        next.syncedAt = c.syncedAt;
        EXPECT_EQ(AppData::registrationDue(next, last), c.due);
    }
    // The sync times are equal here, so the new token alone makes the registration due, with no
    // ten minutes to wait.
    DeviceRegistration token = last;
    token.pushToken = QStringLiteral("abc");
    EXPECT_TRUE(AppData::registrationDue(token, last));
    EXPECT_TRUE(AppData::registrationDue(last, std::nullopt));
    // Two missing times are equal, so this must not count as a change; otherwise a device that
    // never synced would register again on every call.
    DeviceRegistration neither = last;
    neither.syncedAt.reset();
    EXPECT_FALSE(AppData::registrationDue(neither, neither));
}

// Nothing else happening, each new day moves the reminders' week on and
// writes the widgets' new day.
TEST_F(AppDataSync, EachNewDayPlansTheRemindersAgain)
{
    const auto data = guest();
    const QDateTime now = clock.now();
    Item item;
    item.id = QStringLiteral("late");
    item.spaceId = QStringLiteral("personal");
    item.title = QStringLiteral("Reminded in a month");
    item.createdBy = QStringLiteral("guest1");
    item.createdAt = item.updatedAt = now;
    item.version = 1;
    item.remindAt = now.addDays(30);
    data->store().upsertItem(item);
    // The change is planned once its pause is over.
    ASSERT_TRUE(waitFor([&] { return notifications.pending().size() == 1; }));
    EXPECT_EQ(notifications.pending().value(0).fireAt, item.remindAt);
    EXPECT_EQ(data->localScheduledUntil(), now.addDays(365));

    // At the start of the next day the plan is made again: a year ahead of
    // that moment.
    clock.advance(24h);
    settle();
    // Planning again must replace the reminder, not add a second one beside it.
    ASSERT_EQ(notifications.pending().size(), 1);
    const std::optional<QDateTime> second = data->localScheduledUntil();
    ASSERT_TRUE(second.has_value());
    // The new plan starts somewhere between midnight and the clock's present time, so its end is
    // checked as a range: later than the first plan's 365 days, but at most 365 days from the
    // moment reached now.
    EXPECT_GT(*second, now.addDays(365));
    EXPECT_LE(*second, clock.now().addDays(365));
    // Another day later the follower still runs.
    clock.advance(24h);
    settle();
    EXPECT_GT(*data->localScheduledUntil(), *second);
}

// Planning reminders reads the store and asks the notification service:
// a start does it once its window is on screen.
TEST_F(AppDataSync, AStartPlansItsRemindersOnceItsWindowIsOnScreen)
{
    Item item;
    item.id = QStringLiteral("soon");
    item.spaceId = QStringLiteral("personal");
    item.title = QStringLiteral("Reminded tomorrow");
    item.createdBy = QStringLiteral("guest1");
    item.createdAt = item.updatedAt = clock.now();
    item.version = 1;
    item.remindAt = clock.now().addDays(1);
    // This state lives only for the statement, but the item stays in the guest's store, where the
    // state built later finds it.
    guest()->store().upsertItem(item);
    // Anything the short-lived state may have planned is cleared, so a reminder seen from here on
    // was planned by the new start.
    notifications.removePending(notifications.pendingIdentifiers());
    ASSERT_TRUE(notifications.pending().isEmpty());

    // Waiting has to begin before the state is built, because building it is what asks for the
    // planning.
    AfterFirstPaint::beginWaiting();
    const auto data = guest();
    // Real time passes here, giving a reminder planned too early the chance to show up before the
    // check that there is none.
    QTest::qWait(50);
    EXPECT_TRUE(notifications.pending().isEmpty());
    AfterFirstPaint::painted();
    ASSERT_TRUE(waitFor([&] { return notifications.pending().size() == 1; }));
    EXPECT_EQ(notifications.pending().value(0).fireAt, item.remindAt);
}

}  // namespace app_data_sync_test

namespace app_data_sync_engine_test {

using namespace app_data_fixture;

// The store's own engine, with a service that cannot be reached.
TEST_F(AppDataTest, WithTheStoresEngineAnUnreachableServiceMeansOffline)
{
    AppData::Environment env = environment();
    // Without a factory of its own the state uses the store's engine, so the offline outcome below
    // comes from a real failed request and not from a script.
    env.makeEngine = {};
    ZazorClient::Config config = testConfig();
    config.baseURL = QUrl(QStringLiteral("http://127.0.0.1:1/"));
    // Declared before the state, the transport is destroyed after it. The client inside the state
    // keeps only a pointer to it.
    QtHttpTransport manager;
    AppData data(QStringLiteral("acc1"), ZazorClient(config, &manager), std::nullopt, env);
    // The added task puts one change in the queue. It must still be pending after the failed run,
    // or the user's work would be lost while offline.
    data.addTask(QStringLiteral("Call the plumber"), QStringLiteral("space1"), false);
    runTask(data.sync());
    EXPECT_EQ(data.syncState(), AppData::SyncState::offline());
    EXPECT_TRUE(data.hasRetryPending());
    EXPECT_EQ(data.store().pending(10).size(), 1);
    EXPECT_EQ(runTask(data.engine().deviceId()), data.store().meta(QStringLiteral("deviceId")));
}

}  // namespace app_data_sync_engine_test
