/*
 * Drives the one shared scene through activation, data changes and the test clock, and watches its
 * restart count, the engine's syncs and the data's revision counters. The tasks run while the
 * scene is both active and has data, and every thirty seconds a pass syncs and then raises the
 * counters. Because the scene outlives each test, the fixture resets it before and after.
 */
#include "DozudOru/tests/AppDataFixture.h"

#include "DozudOru/app/MacSceneState.h"
#include "DozudOru/root/WidgetBridge.h"
#include "ZazorKit/exchange/WidgetActions.h"
#include "ZazorKit/exchange/WidgetShared.h"

namespace mac_scene_state_test {

using namespace app_data_fixture;
using namespace std::chrono_literals;

class SceneState : public AppDataTest {
protected:
    MacSceneState& scene = MacSceneState::shared();

    void SetUp() override
    {
        AppDataTest::SetUp();
        // The scene is shared by the whole test program: an earlier test may
        // have left it active.
        scene.setData(nullptr);
        scene.setActive(false);
        scene.setClock(&clock);
    }
    void TearDown() override
    {
        scene.setData(nullptr);
        scene.setActive(false);
        // The clock belongs to the fixture and the scene does not, so the scene must let go of the
        // pointer before the fixture is gone.
        scene.setClock(nullptr);
        AppDataTest::TearDown();
    }
};

TEST_F(SceneState, TasksRunOnlyWhileActiveWithAPublishedState)
{
    const auto data = account();
    // The count goes on from earlier tests, so only differences from this value mean anything.
    const int restarts = scene.restarts();
    scene.setActive(true);
    // Setting the same value again is no change: two calls add one restart.
    scene.setActive(true);
    EXPECT_EQ(scene.restarts(), restarts + 1);
    EXPECT_FALSE(scene.isRunning());

    scene.setData(data.get());
    EXPECT_TRUE(scene.isRunning());
    // The same data again restarts nothing: one restart for activation and one for the data make
    // 2.
    scene.setData(data.get());
    EXPECT_EQ(scene.restarts(), restarts + 2);

    const auto other = account(QStringLiteral("acc1"));
    scene.setData(other.get());
    EXPECT_EQ(scene.restarts(), restarts + 3);
    scene.setActive(false);
    EXPECT_FALSE(scene.isRunning());
}

TEST_F(SceneState, ThePollingLoopSyncsEveryThirtySecondsThenRaisesTheCounters)
{
    const auto data = account();
    scene.setActive(true);
    scene.setData(data.get());
    // No pass runs at the start; the first comes at 29 + 1 = 30 seconds.
    clock.advance(29s);
    EXPECT_EQ(engine->syncs, 0);
    clock.advance(1s);
    EXPECT_EQ(engine->syncs, 1);
    EXPECT_EQ(data->revision(AppData::Revision::calendar), 1);
    EXPECT_EQ(data->revision(AppData::Revision::presence), 1);
    clock.advance(30s);
    EXPECT_EQ(engine->syncs, 2);
}

// A guest's pass asks no service, but takes in what was ticked in a desktop
// widget while the program ran.
TEST_F(SceneState, AGuestStateIsPolledForWhatTheWidgetsDid)
{
    const QString owner = QStringLiteral("guest1");
    const auto data = guest(owner);
    Space personal;
    personal.id = QStringLiteral("personal1");
    personal.owner = SpaceOwner{QStringLiteral("user"), owner};
    personal.kind = QStringLiteral("personal");
    personal.name = QStringLiteral("Me");
    data->store().saveSpaces({personal});
    Item item;
    item.id = QStringLiteral("i1");
    item.spaceId = personal.id;
    item.title = QStringLiteral("Water the plants");
    item.createdBy = owner;
    item.createdAt = item.updatedAt = clock.now();
    item.version = 3;
    data->store().upsertItem(item);
    WidgetBridge::erase();
    WidgetBridge::activate(owner);
    // The action names the item's version, 3, and the bridge's owner, which is known only after
    // activate().
    WidgetActions::append(
        WidgetAction(WidgetAction::Kind::complete, item.id, clock.now(), WidgetBridge::ownerId(), item.version),
        WidgetShared::folder());
    settle();
    scene.setActive(true);
    scene.setData(data.get());
    clock.advance(30s);
    settle();
    EXPECT_TRUE(data->store().item(item.id)->isDone());
    EXPECT_EQ(data->revision(AppData::Revision::calendar), 1);
    WidgetBridge::erase();
}

TEST_F(SceneState, APassCancelledDuringItsSyncStillRaisesTheCountersOnce)
{
    const auto data = account();
    scene.setActive(true);
    scene.setData(data.get());
    // The gate keeps the sync open: the engine has counted it, but the pass cannot go on until the
    // gate resolves.
    engine->gate = SharedOutcome<bool>();
    clock.advance(30s);
    EXPECT_EQ(engine->syncs, 1);
    scene.setActive(false);
    engine->gate->resolve(true);
    engine->gate.reset();
    EXPECT_EQ(data->revision(AppData::Revision::calendar), 1);
    // Four intervals go by without another pass, and the counters stay at the 1 the cancelled pass
    // left.
    clock.advance(120s);
    EXPECT_EQ(engine->syncs, 1);
    EXPECT_EQ(data->revision(AppData::Revision::presence), 1);
}

}  // namespace mac_scene_state_test
