/*
 * Checks how DeviceModelStore loads, shares, keeps and releases the engine of a model on the
 * device. In the fixture's tests a job starts with edit() or answer(), the store calls a scripted
 * loader, and the load stands still until the test finishes or fails it; runTask() then takes the
 * job to its end. Between these steps the tests read loadingId(), loadedId() and thinking(), the
 * count of running jobs. The last test uses the store's own loader and a real llama.cpp engine
 * instead.
 */
#include "DozudOru/models/DeviceModelStore.h"

#include "ZazorKit/models/DeviceModels.h"
#include "ZazorKit/models/HuggingFaceModels.h"
#include "ZazorKit/tests/ScriptedLocalModel.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Ai.h"
#include "l10n/generated/Assistant.h"
#include "llama-engine/LlamaEngine.h"
#include "llama-engine/LlamaQueue.h"
#include "testing/LlamaTestModel.h"
#include "testing/RunTask.h"
#include "testing/TempDir.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QFile>
#include <QtCore/QSettings>

#include <gtest/gtest.h>

#include <future>

namespace device_model_load_test {

using Failure = LlamaEngine::Failure;

// A model that answers once its gate opens.
class HeldModel : public LocalModel {
public:
    // Once resolved it stays open: a later call passes straight through without a new signal.
    SharedOutcome<bool> gate;
    int calls = 0;

    QCoro::Task<QString> complete(QList<LocalMessage>, std::optional<LocalFormat>, int) override
    {
        ++calls;
        // The wait uses a copy kept in the coroutine itself. Copies share one outcome, so
        // resolving the member wakes the waiting call.
        const SharedOutcome<bool> waiting = gate;
        co_await waiting;
        co_return QStringLiteral(R"({"target":"report"})");
    }
};

// A model that answers, or fails once with an engine failure.
class FailingModel : public LocalModel {
public:
    std::optional<Failure> failNext;
    int calls = 0;

    QCoro::Task<QString> complete(QList<LocalMessage>, std::optional<LocalFormat>, int) override
    {
        ++calls;
        // std::exchange clears the field before the throw, so one setting fails exactly one call
        // and the same engine can answer again afterwards.
        if (const std::optional<Failure> failure = std::exchange(failNext, std::nullopt))
            throw LlamaEngine::Error(*failure);
        co_return QString();
    }
};

// Loads that the test finishes when it wants, in the order they started.
class ScriptedLoads {
public:
    // One load under way. The engine or the failure is filled in before go is resolved, and the
    // waiting loader reads them after it.
    struct Load {
        QString path;
        SharedOutcome<bool> go;
        std::shared_ptr<LocalModel> engine;
        std::optional<Failure> failure;
    };

    DeviceModelStore::Loader loader()
    {
        // The load is recorded before the first wait, so count() and at() show it as soon as the
        // store has called the loader.
        return [this](QString path) -> QCoro::Task<std::shared_ptr<LocalModel>> {
            const auto load = std::make_shared<Load>();
            load->path = path;
            loads_.append(load);
            const SharedOutcome<bool> go = load->go;
            co_await go;
            if (load->failure)
                throw LlamaEngine::Error(*load->failure);
            // Handed over, as a real load does: the script keeps no engine.
            co_return std::move(load->engine);
        };
    }
    qsizetype count() const { return loads_.size(); }
    const Load& at(qsizetype index) const { return *loads_.at(index); }
    void finish(qsizetype index, std::shared_ptr<LocalModel> engine)
    {
        // The engine has to be in place before go is resolved, since the loader takes it from
        // there once it wakes.
        loads_.at(index)->engine = std::move(engine);
        loads_.at(index)->go.resolve(true);
    }
    void fail(qsizetype index, Failure failure)
    {
        loads_.at(index)->failure = failure;
        // A failed load also resolves with true: go only says that the wait is over, and the
        // failure field makes the loader throw.
        loads_.at(index)->go.resolve(true);
    }

private:
    // Shared with the loader's coroutine, so a load stays valid for both sides, and a reference
    // from at() survives the list growing.
    QList<std::shared_ptr<Load>> loads_;
};

// The checksum is made from the id, so each model gets its own without a file being read. It is
// not the checksum of the bytes that install() writes.
AiConfig::DeviceModel model(const QString& id, qint64 size = 100)
{
    AiConfig::DeviceModel model;
    model.id = id;
    model.url = QUrl(QStringLiteral("https://models.test/") + id + QStringLiteral(".gguf"));
    model.sizeBytes = size;
    model.sha256 = QString::fromLatin1(QCryptographicHash::hash(id.toUtf8(), QCryptographicHash::Sha256).toHex());
    return model;
}

class DeviceModelLoadTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared: the folder comes first because the
    // settings and the models' path are made from it, and the store comes after the settings it
    // uses.
    TempDir folder;
    QSettings defaults{folder.filePath(QStringLiteral("defaults.ini")), QSettings::IniFormat};
    QString modelsFolder = folder.filePath(QStringLiteral("Models"));
    DeviceModelStore store{defaults, nullptr, [this] { return std::optional<QString>(modelsFolder); }};
    ScriptedLoads loads;

    void SetUp() override
    {
        L10n::configure(QStringLiteral("en"), {});
        store.setLoader(loads.loader());
    }
    // Lists the models in the catalogue and puts their files in place.
    void install(const QList<AiConfig::DeviceModel>& models)
    {
        AiConfig config;
        config.deviceModels = models;
        // The catalogue goes in first, then the files in the sizes it names, and refresh() comes
        // last so that the store looks at the folder once the files are there.
        store.update(config);
        for (const AiConfig::DeviceModel& model : models)
            folder.writeFile(QStringLiteral("Models/") + QFileInfo(DeviceModels::file(model, modelsFolder)).fileName(),
                             QByteArray(model.sizeBytes, 'x'));
        store.refresh();
    }
    QCoro::Task<std::optional<AssistantEdit>> edit(const QString& id,
                                                   std::shared_ptr<DeviceModelStore::Cancellation> cancellation = {})
    {
        // Passes the model's id explicitly, so a test can run a job on a model other than the
        // selected one.
        return store.edit(QStringLiteral("rename the report to plan"), LocalEdits::Action::rename, {}, false, id,
                          std::move(cancellation));
    }
};

// Turns a thrown error into the text a user would see. When nothing is thrown it returns a text of
// its own, so a missing failure shows up as a mismatch.
QString failureTextOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const std::exception& error) {
        return DeviceModelStore::failureText(error);
    }
    return QStringLiteral("no failure");
}

TEST_F(DeviceModelLoadTest, twoJobsForOneModelShareOneLoadAndTheEngineIsKept)
{
    install({model(QStringLiteral("mini"))});
    auto first = edit(QStringLiteral("mini"));
    auto second = edit(QStringLiteral("mini"));
    // Tasks run up to their first wait when they are created, so both jobs have already asked for
    // the engine before any runTask().
    ASSERT_EQ(loads.count(), 1);
    EXPECT_EQ(loads.at(0).path, DeviceModels::file(model(QStringLiteral("mini")), modelsFolder));
    EXPECT_EQ(store.loadingId(), QStringLiteral("mini"));
    // Jobs count from their start, even while they only wait for a load.
    EXPECT_EQ(store.thinking(), 2);
    auto engine = std::make_shared<FailingModel>();
    loads.finish(0, engine);
    runTask(std::move(first));
    runTask(std::move(second));
    EXPECT_EQ(engine->calls, 2);
    EXPECT_EQ(store.loadedId(), QStringLiteral("mini"));
    EXPECT_EQ(store.loadingId(), std::nullopt);
    EXPECT_EQ(store.thinking(), 0);
    // The next job reuses it.
    runTask(edit(QStringLiteral("mini")));
    EXPECT_EQ(loads.count(), 1);
    EXPECT_EQ(engine->calls, 3);
}

TEST_F(DeviceModelLoadTest, anotherModelLoadsOnlyAfterTheLoadInFlightAndReplacesIt)
{
    install({model(QStringLiteral("a")), model(QStringLiteral("b"))});
    auto forA = edit(QStringLiteral("a"));
    auto forB = edit(QStringLiteral("b"));
    // B's job waits behind A's load and has not started its own.
    ASSERT_EQ(loads.count(), 1);
    auto engineA = std::make_shared<FailingModel>();
    loads.finish(0, engineA);
    // Finishing A's job also lets B's go on: A answers, its engine is released, and only then does
    // the second load begin.
    runTask(std::move(forA));
    ASSERT_EQ(loads.count(), 2);
    // A's engine went before B's file is read.
    EXPECT_EQ(store.loadedId(), std::nullopt);
    EXPECT_EQ(store.loadingId(), QStringLiteral("b"));
    auto engineB = std::make_shared<FailingModel>();
    loads.finish(1, engineB);
    runTask(std::move(forB));
    EXPECT_EQ(store.loadedId(), QStringLiteral("b"));
    EXPECT_EQ(engineA->calls, 1);
    EXPECT_EQ(engineB->calls, 1);
    // Only the test's own pointer is left, so the store and the finished job no longer hold A's
    // engine.
    EXPECT_EQ(engineA.use_count(), 1);
}

TEST_F(DeviceModelLoadTest, aFailedLoadShowsItsTextAndTheNextJobLoadsAgain)
{
    install({model(QStringLiteral("mini"))});
    auto job = edit(QStringLiteral("mini"));
    loads.fail(0, Failure::load);
    EXPECT_EQ(failureTextOf([&] { runTask(std::move(job)); }), L10n::Ai::Device::loadFailed());
    EXPECT_EQ(store.loadingId(), std::nullopt);
    EXPECT_EQ(store.loadedId(), std::nullopt);
    EXPECT_EQ(store.thinking(), 0);
    // A failure is not remembered: the next job for the same model starts load number two.
    auto again = edit(QStringLiteral("mini"));
    EXPECT_EQ(loads.count(), 2);
    loads.finish(1, std::make_shared<FailingModel>());
    EXPECT_NO_THROW(runTask(std::move(again)));
}

// A stopped job gets a cancellation wherever it waits: the engine of a load
// it started is not kept, it starts no load after one it waited for, and a
// late answer is not given. Every way out lowers the count of jobs.
TEST_F(DeviceModelLoadTest, aStoppedJobEndsWhereItWaitsAndKeepsNothing)
{
    install({model(QStringLiteral("a")), model(QStringLiteral("b"))});
    auto stop = std::make_shared<DeviceModelStore::Cancellation>();
    auto job = edit(QStringLiteral("a"), stop);
    stop->cancel();
    auto loaded = std::make_shared<FailingModel>();
    // The load still yields its engine after the stop; the job has to turn it down without asking
    // it anything.
    loads.finish(0, loaded);
    EXPECT_THROW(runTask(std::move(job)), LlamaEngine::Cancelled);
    EXPECT_EQ(loaded->calls, 0);
    EXPECT_EQ(loaded.use_count(), 1) << "the engine of a stopped load is let go";
    EXPECT_EQ(store.loadedId(), std::nullopt);
    EXPECT_EQ(store.loadingId(), std::nullopt);
    EXPECT_EQ(store.thinking(), 0);

    // Behind another model's load.
    auto forA = edit(QStringLiteral("a"));
    stop = std::make_shared<DeviceModelStore::Cancellation>();
    auto forB = edit(QStringLiteral("b"), stop);
    EXPECT_EQ(store.thinking(), 2);
    stop->cancel();
    loads.finish(1, std::make_shared<FailingModel>());
    runTask(std::move(forA));
    EXPECT_THROW(runTask(std::move(forB)), LlamaEngine::Cancelled);
    // The two loads are the stopped one and the one for a; the job for b ended without adding a
    // third.
    EXPECT_EQ(loads.count(), 2) << "no load for the stopped job";
    EXPECT_EQ(store.loadingId(), std::nullopt);

    // While the model answers: the engine stays for the next job.
    auto held = std::make_shared<HeldModel>();
    // Puts the engine in directly, with no file and no load, so the job reaches the model at once
    // and waits at its gate.
    store.installEngine(model(QStringLiteral("held")), held);
    stop = std::make_shared<DeviceModelStore::Cancellation>();
    auto answering = edit(QStringLiteral("held"), stop);
    EXPECT_EQ(held->calls, 1);
    stop->cancel();
    // A second stop of the same job has to be harmless.
    stop->cancel();
    held->gate.resolve(true);
    EXPECT_THROW(runTask(std::move(answering)), LlamaEngine::Cancelled);
    EXPECT_EQ(store.thinking(), 0);
    // The gate is already open, so this call answers without waiting. The second call on the same
    // engine shows that the stop did not cost the store its engine.
    EXPECT_NO_THROW(runTask(edit(QStringLiteral("held"))));
    EXPECT_EQ(held->calls, 2);
}

TEST_F(DeviceModelLoadTest, aNewChoiceDuringALoadKeepsTheLoadButLaterReleasesTheEngine)
{
    install({model(QStringLiteral("a")), model(QStringLiteral("b"))});
    store.setSelectedId(QStringLiteral("a"));
    auto job = edit(QStringLiteral("a"));
    // The choice moves to b while a is loading. The job was started for a by id, so it still gets
    // its engine, which then stays loaded although b is chosen.
    store.setSelectedId(QStringLiteral("b"));
    loads.finish(0, std::make_shared<FailingModel>());
    runTask(std::move(job));
    EXPECT_EQ(store.loadedId(), QStringLiteral("a"));
    // Choosing a again releases a's own engine: what counts here is that the choice changed, not
    // whether the loaded model is the chosen one.
    store.setSelectedId(QStringLiteral("a"));
    EXPECT_EQ(store.loadedId(), std::nullopt);
}

TEST_F(DeviceModelLoadTest, removingTheLoadedModelReleasesItsEngine)
{
    install({model(QStringLiteral("a"))});
    auto job = edit(QStringLiteral("a"));
    loads.finish(0, std::make_shared<FailingModel>());
    runTask(std::move(job));
    ASSERT_EQ(store.loadedId(), QStringLiteral("a"));
    // No job is running, so the engine goes at once together with the model.
    store.remove(model(QStringLiteral("a")));
    EXPECT_EQ(store.loadedId(), std::nullopt);
}

// A model removed while its engine loads gets no engine back: the jobs
// waiting for it get no model, and its weights are let go.
TEST_F(DeviceModelLoadTest, removingAModelWhileItLoadsDropsTheEngineItYields)
{
    install({model(QStringLiteral("a"))});
    auto first = edit(QStringLiteral("a"));
    auto second = edit(QStringLiteral("a"));
    ASSERT_EQ(loads.count(), 1);
    // Removed while two jobs wait for its load. Since the model comes back under the same id
    // below, the id alone cannot tell whether the engine from the old load may still be used.
    store.remove(model(QStringLiteral("a")));
    // Put back at once: its next job waits for the old load, then loads anew.
    install({model(QStringLiteral("a"))});
    auto third = edit(QStringLiteral("a"));
    EXPECT_EQ(loads.count(), 1);
    auto stale = std::make_shared<FailingModel>();
    loads.finish(0, stale);
    // The waiting jobs end without an edit and without an exception: a removed model counts as no
    // model, not as a failure.
    EXPECT_EQ(runTask(std::move(first)), std::nullopt);
    EXPECT_EQ(runTask(std::move(second)), std::nullopt);
    EXPECT_EQ(stale->calls, 0);
    // The third job starts its load only after the old one has ended, and gets the fresh engine.
    ASSERT_EQ(loads.count(), 2);
    auto fresh = std::make_shared<FailingModel>();
    loads.finish(1, fresh);
    runTask(std::move(third));
    EXPECT_EQ(fresh->calls, 1);
    EXPECT_EQ(store.loadedId(), QStringLiteral("a"));
    EXPECT_EQ(stale.use_count(), 1);
}

TEST_F(DeviceModelLoadTest, heatReleasesTheEngineAndOtherFailuresKeepIt)
{
    install({model(QStringLiteral("mini"))});
    auto engine = std::make_shared<FailingModel>();
    auto job = edit(QStringLiteral("mini"));
    loads.finish(0, engine);
    runTask(std::move(job));

    // A decode failure ends this one job; the engine stays loaded for the next.
    engine->failNext = Failure::decode;
    EXPECT_EQ(failureTextOf([&] { runTask(edit(QStringLiteral("mini"))); }), L10n::Ai::Device::generationFailed());
    EXPECT_EQ(store.loadedId(), QStringLiteral("mini"));

    engine->failNext = Failure::thermal;
    EXPECT_EQ(failureTextOf([&] {
                  // Goes through answer() instead of edit(), so the release on heat is checked on
                  // that path as well.
                  runTask(store.answer(QStringLiteral("What is left in the report?"), {}, {}, {},
                                       LocalAssistant::Context(), QStringLiteral("mini"), false));
              }),
              L10n::Ai::Device::overheated());
    EXPECT_EQ(store.loadedId(), std::nullopt);
    EXPECT_EQ(store.thinking(), 0);
    auto next = edit(QStringLiteral("mini"));
    EXPECT_EQ(loads.count(), 2);
    // The same engine object is handed over again. Its failure was cleared when it was thrown, so
    // this job ends normally.
    loads.finish(1, engine);
    runTask(std::move(next));
}

TEST_F(DeviceModelLoadTest, aDraftModelIsRefusedBeforeAnyLoad)
{
    install({model(QStringLiteral("org/tiny-draft")), model(QStringLiteral("org/drafting"))});
    // The refusal is an exception with a text of its own, unlike a model that is not installed,
    // which gives no edit and no error. It comes before the loader is called, and the job count is
    // back at 0.
    EXPECT_EQ(failureTextOf([&] { runTask(edit(QStringLiteral("org/tiny-draft"))); }),
              L10n::Ai::Device::Custom::auxiliary());
    EXPECT_EQ(loads.count(), 0);
    EXPECT_EQ(store.thinking(), 0);
    // The letters inside a longer word are no such model.
    auto job = edit(QStringLiteral("org/drafting"));
    EXPECT_EQ(loads.count(), 1);
    loads.finish(0, std::make_shared<FailingModel>());
    runTask(std::move(job));
}

TEST_F(DeviceModelLoadTest, noModelMeansNoAnswerAndNoLoad)
{
    install({model(QStringLiteral("mini"))});
    // Not installed, the system model (not here), waiting offline.
    EXPECT_EQ(runTask(edit(QStringLiteral("other"))), std::nullopt);
    EXPECT_EQ(runTask(edit(DeviceModelStore::systemModelId())), std::nullopt);
    store.setOfflinePolicy(AiOfflinePolicy::waitForConnection);
    EXPECT_EQ(runTask(store.edit(QStringLiteral("rename it"), LocalEdits::Action::rename, {}, true, std::nullopt)),
              std::nullopt);
    EXPECT_EQ(loads.count(), 0);
    EXPECT_EQ(store.thinking(), 0);
}

TEST(DeviceModelFailureTextTest, namesEachFailure)
{
    L10n::configure(QStringLiteral("en"), {});
    // Six failures share three texts: load, context and template_ read as a failed load, decode
    // and grammar as a failed generation, and thermal has its own. Errors of other kinds fall back
    // to the assistant's general text.
    const QList<std::pair<Failure, QString>> cases{
        {Failure::load, L10n::Ai::Device::loadFailed()},        {Failure::context, L10n::Ai::Device::loadFailed()},
        {Failure::template_, L10n::Ai::Device::loadFailed()},   {Failure::decode, L10n::Ai::Device::generationFailed()},
        {Failure::grammar, L10n::Ai::Device::generationFailed()}, {Failure::thermal, L10n::Ai::Device::overheated()},
    };
    for (const auto& [failure, text] : cases)
        EXPECT_EQ(DeviceModelStore::failureText(LlamaEngine::Error(failure)), text);
    EXPECT_EQ(DeviceModelStore::failureText(LlamaEngine::Cancelled()), L10n::Assistant::failed());
    EXPECT_EQ(DeviceModelStore::failureText(
                  HuggingFaceModels::Failure(HuggingFaceModels::Failure::Kind::unsupportedTask)),
              L10n::Assistant::failed());
}

// The store's own loader: the real engine on the test model, and a file
// that is no model.
TEST(DeviceModelLlamaTest, loadsAnInstalledFileIntoTheEngine)
{
    const std::optional<QString> testModel = LlamaTestModel::path();
    if (!testModel)
        GTEST_SKIP() << "this build has no llama.cpp or cannot write the test model";
    L10n::configure(QStringLiteral("en"), {});
    const TempDir folder;
    QSettings defaults(folder.filePath(QStringLiteral("defaults.ini")), QSettings::IniFormat);
    const QString models = folder.filePath(QStringLiteral("Models"));
    // Held by pointer because the test destroys the store near the end, while a generation is
    // still running.
    auto store = std::make_unique<DeviceModelStore>(defaults, nullptr, [&] { return std::optional<QString>(models); });
    const QByteArray bytes = [&] {
        QFile file(*testModel);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    const AiConfig::DeviceModel good = model(QStringLiteral("tiny"), bytes.size());
    // The file written for it has exactly the 4096 bytes the catalogue names, so it passes as
    // installed and fails only when the engine reads it.
    const AiConfig::DeviceModel bad = model(QStringLiteral("broken"), 4096);
    AiConfig config;
    config.deviceModels = QList<AiConfig::DeviceModel>{good, bad};
    store->update(config);
    folder.writeFile(QStringLiteral("Models/") + QFileInfo(DeviceModels::file(good, models)).fileName(), bytes);
    folder.writeFile(QStringLiteral("Models/") + QFileInfo(DeviceModels::file(bad, models)).fileName(),
                     QByteArray(4096, 'x'));
    store->refresh();

    const std::shared_ptr<LocalModel> engine = runTask(store->localModel(false, QStringLiteral("tiny")));
    // The cast shows that the store's own loader made a real LlamaEngine, as no loader was set
    // here.
    ASSERT_NE(std::dynamic_pointer_cast<LlamaEngine>(engine), nullptr);
    EXPECT_EQ(store->loadedId(), QStringLiteral("tiny"));
    EXPECT_FALSE(runTask(engine->complete({{QStringLiteral("user"), QStringLiteral("Hi")}}, std::nullopt, 3)).isEmpty());

    // A job stopped while it waits for the engine's queue never generates;
    // the engine stays and answers the next one.
    std::promise<void> release;
    // Blocks the engine's queue with a task that waits for the promise, so the next job is sure to
    // stand behind it. The shared future can be copied, and so can the lambda that holds it.
    LlamaQueue::submit([held = release.get_future().share()] { held.wait(); });
    const auto stop = std::make_shared<DeviceModelStore::Cancellation>();
    auto stopped = store->answer(QStringLiteral("Count to a thousand"), {}, {}, {}, LocalAssistant::Context(),
                                 QStringLiteral("tiny"), false, stop);
    EXPECT_EQ(store->thinking(), 1);
    // The stop comes before the queue is released; the other way round the generation could
    // already have begun.
    stop->cancel();
    release.set_value();
    EXPECT_THROW(runTask(std::move(stopped)), LlamaEngine::Cancelled);
    EXPECT_EQ(store->thinking(), 0);
    EXPECT_EQ(store->loadedId(), QStringLiteral("tiny"));
    EXPECT_FALSE(runTask(engine->complete({{QStringLiteral("user"), QStringLiteral("Hi")}}, std::nullopt, 3)).isEmpty());

    EXPECT_EQ(failureTextOf([&] { runTask(store->localModel(false, QStringLiteral("broken"))); }),
              L10n::Ai::Device::loadFailed());
    // The working engine was released to make room for the broken file, so after the failed load
    // the store holds none.
    EXPECT_EQ(store->loadedId(), std::nullopt);

    // Quitting stops a generation that nobody waits for any more.
    const std::shared_ptr<LocalModel> again = runTask(store->localModel(false, QStringLiteral("tiny")));
    auto running = again->complete({{QStringLiteral("user"), QStringLiteral("Count")}}, std::nullopt, 4000);
    store.reset();
    EXPECT_THROW(runTask(std::move(running)), LlamaEngine::Cancelled);
}

}  // namespace device_model_load_test
