/*
 * Checks how live signals from the service turn into revision counters and debounced
 * synchronisations, and how the listener behind them reconnects. Most tests hand signals straight
 * to the state and move the manual clock, so 300 ms pass without real waiting. The reconnect test
 * instead joins a real HTTP transport and a local server to that same manual clock, and so has to
 * wait for network activity before each step of time.
 */
#include "DozudOru/tests/AppDataFixture.h"

#include "api/account/RealtimeSignal.h"
#include "platform/network/plugin/QtHttpTransport.h"
#include "testing/LoopbackServer.h"
#include "testing/WaitFor.h"

#include <QtCore/QElapsedTimer>

namespace app_data_realtime_test {

using namespace app_data_fixture;
using namespace std::chrono_literals;

class AppDataRealtime : public AppDataTest {};

TEST_F(AppDataRealtime, SignalsWithinThePauseShareOneSynchronisation)
{
    // The counter rises at once for each signal, to 10, while the synchronisation waits out the
    // pause: none at 299 ms, one at 300 ms.
    const auto data = account();
    for (int i = 0; i < 10; ++i)
        data->handle(RealtimeSignal::items(QStringLiteral("s1")));
    EXPECT_EQ(data->revision(AppData::Revision::calendar), 10);
    clock.advance(299ms);
    EXPECT_EQ(engine->syncs, 0);
    clock.advance(1ms);
    EXPECT_EQ(engine->syncs, 1);
    EXPECT_FALSE(data->hasRealtimeSyncPending());
}

TEST_F(AppDataRealtime, ASignalDuringARunAsksForExactlyOneMore)
{
    const auto data = account();
    // An unopened gate holds the first run inside sync. The run is counted before it waits, so
    // syncs is already 1 while it is still in progress.
    engine->gate = SharedOutcome<bool>();
    data->handle(RealtimeSignal::of(RealtimeSignal::Kind::circles));
    clock.advance(300ms);
    EXPECT_EQ(engine->syncs, 1);
    data->handle(RealtimeSignal::of(RealtimeSignal::Kind::spaces));
    data->handle(RealtimeSignal::items(QStringLiteral("s1")));
    // The waiting run holds its own copy of the gate, so the engine's can be dropped right after
    // it is opened. The two signals that came meanwhile lead to one more run, and a further second
    // brings no third.
    engine->gate->resolve(true);
    engine->gate.reset();
    clock.advance(300ms);
    EXPECT_EQ(engine->syncs, 2);
    clock.advance(1s);
    EXPECT_EQ(engine->syncs, 2);
    EXPECT_EQ(data->revision(AppData::Revision::circles), 2);
}

TEST_F(AppDataRealtime, EachSignalRaisesItsCounters)
{
    using R = AppData::Revision;
    const auto data = account();
    data->handle(RealtimeSignal::of(RealtimeSignal::Kind::notifications));
    data->handle(RealtimeSignal::room(QStringLiteral("s9")));
    data->handle(RealtimeSignal::talk(QStringLiteral("t1")));
    data->handle(RealtimeSignal::call(QStringLiteral("c1"), QStringLiteral("t1")));
    data->handle(RealtimeSignal::of(RealtimeSignal::Kind::presence));
    data->handle(RealtimeSignal::of(RealtimeSignal::Kind::energy));
    EXPECT_EQ(data->roomRevision(QStringLiteral("s9")), 1);
    EXPECT_EQ(data->revision(R::talk), 2);
    EXPECT_EQ(data->revision(R::call), 1);
    EXPECT_EQ(data->revision(R::presence), 1);
    EXPECT_EQ(data->revision(R::energy), 1);
    EXPECT_EQ(data->revision(R::calendar), 0);
    EXPECT_FALSE(data->hasRealtimeSyncPending());

    // A ready signal raises many counters at once, since changes may have been missed before the
    // stream came up: talk goes from 2 to 3, presence, energy and call from 1 to 2. Unlike the six
    // signals above, it also asks for a synchronisation.
    data->handle(RealtimeSignal::of(RealtimeSignal::Kind::ready));
    for (const R revision : {R::presence, R::energy, R::talk, R::call})
        EXPECT_EQ(data->revision(revision), revision == R::talk ? 3 : 2);
    EXPECT_EQ(data->revision(R::calendar), 1);
    EXPECT_EQ(data->revision(R::circles), 1);
    EXPECT_EQ(data->revision(R::googleCalendar), 0);
    EXPECT_TRUE(data->hasRealtimeSyncPending());
}


TEST_F(AppDataRealtime, TheListenerReconnectsAfterGrowingPausesAndAReadyStreamStartsThemAgain)
{
    LoopbackServer server;
    QtHttpTransport manager;
    ZazorClient::Config config = testConfig();
    config.baseURL = server.baseUrl();
    // Built directly and not through account(), whose client answers from the scripted service and
    // would not reach the local server.
    const auto data = std::make_unique<AppData>(QStringLiteral("acc1"), ZazorClient(config, &manager), std::nullopt,
                                                environment());
    int served = 0;
    server.setHandler([&](const LoopbackServer::Request& request) -> std::optional<LoopbackServer::Response> {
        if (request.path() != QLatin1String("/api/v1/me/events"))
            return LoopbackServer::Response::json(404, R"({"error":{"code":"not_found","message":"Not found"}})");
        ++served;
        // The fourth stream comes up properly before it drops.
        if (served == 4)
            return LoopbackServer::Response::eventStream({"event: ready\n\n"});
        return LoopbackServer::Response::eventStream({});
    });
    // The task is kept and not awaited, because the loop below has to move the clock while it
    // runs.
    auto listening = data->listenRealtime();
    for (const auto pause : {1s, 2s, 4s, 1s}) {
        // The wait for the next day always sleeps; after the ready stream its
        // debounced synchronisation waits too.
        const int sleeps = served == 4 ? 3 : 2;
        // Time may move only once the reconnect pause is registered with the clock; advancing
        // earlier would start that pause late and shift the expected moment.
        ASSERT_TRUE(waitFor([&] { return clock.pendingSleeps() == sleeps; })) << pause.count();
        const int before = served;
        clock.advance(pause - 1ms);
        // The condition cannot come true, so this only gives a reconnect that comes 1 ms too early
        // the chance to reach the server and be counted.
        waitFor([] { return false; }, 100);
        EXPECT_EQ(served, before) << pause.count();
        clock.advance(1ms);
        ASSERT_TRUE(waitFor([&] { return served == before + 1; })) << pause.count();
    }
    data->stopRealtime();
    // Five streams were served: the first and one after each of the four pauses. A minute exceeds
    // the pauses seen here, so a listener still running would ask for a sixth.
    clock.advance(60s);
    EXPECT_FALSE(waitFor([&] { return served > 5; }, 300));
}

TEST_F(AppDataRealtime, AGuestListensToNothing)
{
    const auto data = guest();
    // For a guest the task ends by itself, without stopRealtime, and sends no request at all.
    runTask(data->listenRealtime());
    EXPECT_TRUE(service.requests.isEmpty());
}

}  // namespace app_data_realtime_test
