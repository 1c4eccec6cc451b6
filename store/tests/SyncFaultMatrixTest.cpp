#include "store/sqlite/SqliteError.h"
#include "store/tests/SyncTestWorld.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace store_fixtures;
using namespace sync_test_world;

// Whatever fails during a sync run (an answer that never arrives, the program
// stopping while an answer is on its way, a failing SQLite step), every local
// edit is afterwards either confirmed by the service or still queued, never
// lost, and never sent again once its answer was read; the next runs then
// bring device and service level. The device keeps its store in a file that
// a stop closes and the next start opens again.
namespace sync_fault_matrix_test {

enum class Fault { loseAnswer, stop, failStep };

struct FaultCase {
    const char* name;
    Fault fault;
    // Extra items, so that the push takes more than one batch.
    int creates;
    // The program is started again after the faulty run.
    bool restart;
};

QString copyOf(const QString& file, const TempDir& into)
{
    const QString copy = into.filePath(QFileInfo(file).fileName());
    if (!QFile::copy(file, copy))
        throw std::runtime_error("cannot copy the store file");
    return copy;
}

struct Scenario {
    TempDir dir;
    World world;
    QStringList edits;

    // The device and the service just before the run under test; the
    // program is left stopped.
    explicit Scenario(int creates) : world(dir.filePath(QStringLiteral("zazor-device.sqlite")))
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
        world.stop();
    }

    // Another scenario's device and service as they stood, the program
    // started on a copy of its file (much cheaper than building it again).
    explicit Scenario(const Scenario& from)
        : world(copyOf(*from.world.path, dir), std::make_shared<FakeSyncService>(*from.world.service)),
          edits(from.edits)
    {
        world.mutations = from.world.mutations;
    }

    void inject(Fault fault, int at)
    {
        FakeSyncService& service = *world.service;
        if (fault == Fault::loseAnswer) {
            service.loseAnswerOfCall = at;
        } else if (fault == Fault::stop) {
            service.stopAtCall = at;
            service.stop = [this] { world.stop(); };
        } else {
            auto steps = std::make_shared<int>(0);
            world.store->database().setStepHook([steps, at](const QByteArray&) {
                if (++*steps == at)
                    throw SqliteError(10, 10, QStringLiteral("disk I/O error"));
            });
        }
    }

    void heal(bool restart)
    {
        world.service->loseAnswerOfCall = 0;
        world.service->stopAtCall = 0;
        if (world.running() && restart)
            world.stop();
        if (world.running())
            world.store->database().setStepHook({});
        else
            world.start();
    }

    // Each edit is queued here or was taken by the service, and none was
    // sent again after its answer had been read.
    void expectNothingLostOrDoubled(const std::string& when)
    {
        EXPECT_TRUE(world.service->resentAfterAnswer.isEmpty())
            << when << " sent again: " << world.service->resentAfterAnswer.join(' ').toStdString();
        for (const QString& id : edits) {
            EXPECT_TRUE(world.store->hasMutation(id) || world.service->timesApplied.value(id) == 1)
                << when << " lost " << id.toStdString();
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

Measure measure(const Scenario& start)
{
    Scenario clean(start);
    int steps = 0;
    clean.world.store->database().setStepHook([&steps](const QByteArray&) { ++steps; });
    clean.world.sync();
    clean.expectLevel();
    for (const QString& id : clean.edits)
        EXPECT_EQ(clean.world.service->timesReceived.value(id), 1) << "clean run " << id.toStdString();
    return {clean.world.service->calls, int(clean.world.service->pushSizes.size()), steps};
}

void runMatrix(const FaultCase& c)
{
    const Scenario start(c.creates);
    const Measure clean = measure(start);
    if (c.creates >= 100) {
        EXPECT_GE(clean.pushes, 2);
    }
    const int count = c.fault == Fault::failStep ? clean.steps : clean.calls;
    ASSERT_GT(count, 0);
    for (int at = 1; at <= count; ++at) {
        SCOPED_TRACE("fault at " + std::to_string(at) + " of " + std::to_string(count));
        Scenario scenario(start);
        scenario.inject(c.fault, at);
        try {
            scenario.world.sync();
        } catch (const std::exception&) {
            // The run ended with the fault; what it did before stays done.
        }
        scenario.heal(c.restart);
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

TEST(SyncFaultMatrix, NoFaultLosesOrDoublesAnEdit)
{
    const FaultCase cases[] = {
        {"an answer is lost", Fault::loseAnswer, 100, false},
        {"an answer is lost, then the program starts again", Fault::loseAnswer, 0, true},
        {"the program stops while an answer is on its way", Fault::stop, 100, false},
        {"a SQLite step fails", Fault::failStep, 0, false},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        runMatrix(c);
        if (HasFailure())
            return;
    }
}
