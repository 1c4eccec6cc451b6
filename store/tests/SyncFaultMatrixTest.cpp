#include "store/sqlite/SqliteError.h"
#include "store/tests/SyncTestWorld.h"

#include <gtest/gtest.h>

using namespace store_fixtures;
using namespace sync_test_world;

// Whatever fails during a sync run (an answer that never arrives, a failing
// SQLite step, the program stopping between a push and its settling), every
// local edit is afterwards either confirmed by the service or still queued,
// never lost and never applied twice; the next runs then bring device and
// service level.
namespace sync_fault_matrix_test {

enum class FaultKind { loseAnswer, failStep, stopAfterPush };

struct Scenario {
    World world;
    QStringList edits;

    // `creates` extra items make the push take more than one batch.
    explicit Scenario(int creates)
    {
        FakeSyncService& service = *world.service;
        service.pageSize = 50;
        service.spaces = {{"s1", false}, {"s2", true}};
        service.put(item("a", "Alpha", 1, "s1"));
        service.put(item("b", "Beta", 1, "s1"));
        service.put(item("o", "Own", 1, "s2"));
        world.sync();

        edits << world.create("c", "Created") << world.rename("a", "Alpha renamed") << world.rename("c", "Created twice")
              << world.remove("b") << world.create("d", "Mine", "s2") << world.create("r", "Refused");
        service.rejectCodes.insert(edits.last(), "validation");
        for (int i = 0; i < creates; ++i)
            edits << world.create(QStringLiteral("n%1").arg(i), QStringLiteral("Bulk %1").arg(i));
        service.put(item("e", "Elsewhere", 1, "s1"));
        service.calls = 0;
        service.pushesAnswered = 0;
    }

    void inject(FaultKind kind, int at)
    {
        if (kind == FaultKind::loseAnswer) {
            world.service->loseAnswerOfCall = at;
        } else if (kind == FaultKind::stopAfterPush) {
            world.service->hookAtPush = at;
            world.service->pushHook = [this] { world.engine.reset(); };
        } else {
            auto steps = std::make_shared<int>(0);
            world.store->database().setStepHook([steps, at](const QByteArray&) {
                if (++*steps == at)
                    throw SqliteError(10, 10, QStringLiteral("disk I/O error"));
            });
        }
    }

    void heal()
    {
        world.service->loseAnswerOfCall = 0;
        world.service->hookAtPush = 0;
        world.store->database().setStepHook({});
        if (!world.engine)
            world.restartEngine();  // the program started again
    }

    // Each edit is queued here or was taken by the service exactly once.
    void expectNothingLostOrDoubled(const std::string& when)
    {
        for (const QString& id : edits) {
            const int applied = world.service->timesApplied.value(id);
            EXPECT_LE(applied, 1) << when << " " << id.toStdString();
            EXPECT_TRUE(world.store->hasMutation(id) || applied == 1) << when << " lost " << id.toStdString();
        }
    }

    void expectLevel()
    {
        EXPECT_TRUE(world.store->pending(1).isEmpty());
        for (const QString& id : edits)
            EXPECT_EQ(world.service->timesApplied.value(id), 1) << id.toStdString();
        EXPECT_EQ(world.localTitles(), world.serviceTitles());
    }
};

// The work a clean run does: its service calls, pushes and SQLite steps.
struct Measure {
    int calls = 0;
    int pushes = 0;
    int steps = 0;
};

Measure measure(int creates)
{
    Scenario clean(creates);
    int steps = 0;
    clean.world.store->database().setStepHook([&steps](const QByteArray&) { ++steps; });
    clean.world.sync();
    clean.expectLevel();
    return {clean.world.service->calls, clean.world.service->pushesAnswered, steps};
}

void runMatrix(FaultKind kind, int creates, int count)
{
    ASSERT_GT(count, 0);
    for (int at = 1; at <= count; ++at) {
        SCOPED_TRACE("fault at " + std::to_string(at));
        Scenario scenario(creates);
        scenario.inject(kind, at);
        try {
            scenario.world.sync();
        } catch (const std::exception&) {
            // The run ended with the fault; what it did before stays done.
        }
        scenario.heal();
        scenario.expectNothingLostOrDoubled("after the fault");
        scenario.world.sync();
        scenario.world.sync();
        scenario.expectNothingLostOrDoubled("after recovery");
        scenario.expectLevel();
        if (::testing::Test::HasFailure())
            return;  // one failing position tells enough
    }
}

}  // namespace sync_fault_matrix_test

using namespace sync_fault_matrix_test;

TEST(SyncFaultMatrix, LosingAnyAnswerLosesNoEdit)
{
    const Measure clean = measure(100);
    EXPECT_EQ(clean.pushes, 2);
    runMatrix(FaultKind::loseAnswer, 100, clean.calls);
}

TEST(SyncFaultMatrix, StoppingBetweenAnyPushAndItsSettlingLosesNoEdit)
{
    const Measure clean = measure(100);
    runMatrix(FaultKind::stopAfterPush, 100, clean.pushes);
}

TEST(SyncFaultMatrix, FailingAnySqliteStepLosesNoEdit)
{
    const Measure clean = measure(0);
    runMatrix(FaultKind::failStep, 0, clean.steps);
}
