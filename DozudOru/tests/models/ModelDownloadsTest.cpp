/*
 * Runs transfers from a fake hub into a temporary folder and checks what `ModelDownloads`,
 * `DeviceModelStore` and `SpeechModelStore` make of them. `served()` puts a generated file on the
 * hub and returns its matching record, `make()` builds the downloads over the fixture's settings
 * and folder, and a test then steers the hub (drop, stall) or the fixture's fields (free space,
 * link). Objects made one after the other share that settings file and folder, which is how a
 * restart is played. Transfers advance in the event loop, so tests wait with `waitFor`; a check
 * made straight after a call pins down what must hold at once.
 */
#include "DozudOru/models/DeviceModelStore.h"
#include "DozudOru/models/ModelDownloads.h"
#include "DozudOru/models/SpeechModelStore.h"

#include "DozudOru/analytics/AppAnalytics.h"

#include "l10n/engine/L10n.h"
#include "platform/async/AfterFirstPaint.h"
#include "platform/network/plugin/QtHttpTransport.h"
#include "testing/FakeModelHub.h"
#include "testing/RunTask.h"
#include "testing/TempDir.h"
#include "testing/WaitFor.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtCore/QThreadPool>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace model_downloads_test {

using Failure = ModelDownloads::Failure;

// Two generated model files on the fake hub, the settings and the models
// folder of one profile, and the downloads made over them.
class ModelDownloadsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The failure text compared further down is in English, so the language is fixed here and
        // does not depend on the machine.
        L10n::configure(QStringLiteral("en"), {});
        // Larger than what a transfer reads at once, so that a cancel finds it half-way.
        first = served(QStringLiteral("first"), 12 * 1024 * 1024 + 5);
        second = served(QStringLiteral("second"), 1024 * 1024);
    }

    // Size and digest are taken from the very bytes written to the served file, so a complete
    // transfer passes the check and a shortened one fails it.
    AiConfig::DeviceModel served(const QString& id, qsizetype size)
    {
        // The array starts uninitialized, so the loop has to write each byte. The id's length goes
        // into the pattern to tell the files apart: byte 2 is (62 + 5) >> 2 = 16 for `first` and
        // (62 + 6) >> 2 = 17 for `second`. Two ids of equal length and size would give the same
        // bytes, and so the same digest.
        QByteArray body(size, Qt::Uninitialized);
        for (qsizetype i = 0; i < size; ++i)
            body[i] = char((i * 31 + id.size()) >> 2);
        source.writeFile(id, body);
        AiConfig::DeviceModel model;
        model.id = id;
        model.url = hub.addFile(id, source.filePath(id));
        model.sizeBytes = size;
        model.sha256 = QString::fromLatin1(QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex());
        model.minRamGb = 1;
        return model;
    }

    // May be called several times in one test: a later object finds what an earlier one recorded
    // in the settings and left in the folder. The callbacks read the fixture's fields when they
    // are called, so `available` can still be changed afterwards. They hold `this`, so the result
    // must not outlive the fixture.
    std::unique_ptr<ModelDownloads> make()
    {
        ModelDownloads::Environment environment;
        environment.defaults = &defaults;
        environment.network = &network;
        environment.folder = [this] { return std::optional<QString>(folder.path()); };
        environment.medium = [this] { return medium; };
        // The 600 ms silence used below lies between these two limits: past 150 ms it is marked as
        // stalled, and short of 3000 ms it does not end the transfer.
        environment.stallAfter = std::chrono::milliseconds(150);
        environment.idleTimeout = std::chrono::milliseconds(3000);
        environment.availableBytes = [this](const QString&) { return available; };
        return std::make_unique<ModelDownloads>(std::move(environment));
    }

    bool installed(const AiConfig::DeviceModel& model) const { return DeviceModels::isInstalled(model, folder.path()); }
    // `QFileInfo::size()` gives 0 for a file that does not exist, so 0 means either no partial
    // file or an empty one.
    qint64 held(const AiConfig::DeviceModel& model) const
    {
        return QFileInfo(DeviceModels::partFile(model, folder.path())).size();
    }

    FakeModelHub hub;
    TempDir source;
    TempDir folder;
    TempDir profile;
    // Has to stay below `profile`, whose path it needs when it is built. Being destroyed first, it
    // can also still write its file before the folder's owner goes.
    QSettings defaults{profile.filePath(QStringLiteral("defaults.ini")), QSettings::IniFormat};
    QtHttpTransport network;
    NetworkMedium medium = NetworkMedium::unknown;
    // Without a value no figure for free space is given and downloads go ahead; a test sets a
    // small number to make space run short.
    std::optional<qint64> available;
    AiConfig::DeviceModel first;
    AiConfig::DeviceModel second;
};

// Three calls ask for one file, and one transfer, one notice and one request come of them.
TEST_F(ModelDownloadsTest, aDownloadInstallsTellsItsOwnerAndIsNotStartedTwice)
{
    auto downloads = make();
    QList<QString> told;
    downloads->onInstalled = [&](const AiConfig::DeviceModel& model) { told.append(model.id); };
    downloads->download(first);
    downloads->download(first);
    // Same URL and digest under another id: a transfer under way is recognised by its file and not
    // by its name.
    AiConfig::DeviceModel sameFile = first;
    sameFile.id = QStringLiteral("another name");
    downloads->download(sameFile);
    // No event loop has run since `download()`, so the entry must be there as soon as the call
    // returns.
    EXPECT_EQ(downloads->progress().keys(), QList<QString>{first.id});
    ASSERT_TRUE(waitFor([&] { return !told.isEmpty(); }));
    EXPECT_EQ(told, QList<QString>{first.id});
    EXPECT_TRUE(installed(first));
    EXPECT_TRUE(downloads->progress().isEmpty());
    EXPECT_TRUE(downloads->verifying().isEmpty());
    EXPECT_EQ(hub.ranges().size(), 1);
}

// The first transfer breaks off, the second is cut short by destroying its owner, and the third
// starts by itself when a new object is made over the same settings and folder.
TEST_F(ModelDownloadsTest, aRestartResumesTheRecordedDownloadFromItsPartialFile)
{
    hub.dropNextAfter(1024 * 1024 + 7);
    {
        auto downloads = make();
        downloads->download(first);
        ASSERT_TRUE(waitFor([&] { return downloads->failures().contains(first.id); }));
        EXPECT_EQ(downloads->failures().value(first.id).kind, Failure::Kind::network);
        // A transfer under way when the program ends.
        hub.stallNext(std::chrono::seconds(2));
        downloads->download(first);
        // The object may go only once the hub has the second request; otherwise the scope could
        // end with no transfer under way.
        ASSERT_TRUE(waitFor([&] { return hub.ranges().size() == 2; }));
    }
    // Read after the old object is gone and before the new one is made, while nothing writes to
    // the partial file.
    const qint64 kept = held(first);
    EXPECT_GT(kept, 0);
    // Nobody calls `download()` here: the record in the settings is enough. The handler is set
    // after construction, so an install reported from inside `make()` would be missed.
    auto restarted = make();
    bool done = false;
    restarted->onInstalled = [&](const AiConfig::DeviceModel&) { done = true; };
    ASSERT_TRUE(waitFor([&] { return done; }));
    EXPECT_TRUE(installed(first));
    // Offsets in a range count from 0, so the number of bytes held is also the first one missing:
    // with 1000 bytes held, the request is "bytes=1000-".
    EXPECT_EQ(hub.ranges().last(), "bytes=" + QByteArray::number(kept) + "-");
    // Nothing is left to resume at the next start.
    auto again = make();
    // A resume might begin a little after construction, so the empty progress counts only after
    // some time in the event loop.
    QTest::qWait(100);
    EXPECT_TRUE(again->progress().isEmpty());
}

// A start that waits for its first frame resumes the recorded download
// only once the frame is drawn.
TEST_F(ModelDownloadsTest, aStartResumesTheRecordedDownloadAfterItsFirstFrame)
{
    hub.dropNextAfter(1024 * 1024 + 7);
    {
        auto downloads = make();
        downloads->download(first);
        ASSERT_TRUE(waitFor([&] { return downloads->failures().contains(first.id); }));
        hub.stallNext(std::chrono::seconds(2));
        downloads->download(first);
        ASSERT_TRUE(waitFor([&] { return hub.ranges().size() == 2; }));
    }
    // Has to come before `make()`, so that the new object already finds the start waiting for its
    // frame.
    AfterFirstPaint::beginWaiting();
    auto restarted = make();
    bool done = false;
    restarted->onInstalled = [&](const AiConfig::DeviceModel&) { done = true; };
    // Time enough for a resume that did not wait to show itself. The count stays at 2, the dropped
    // request and the stalled one, and the resumed one later makes it 3.
    QTest::qWait(200);
    EXPECT_EQ(hub.ranges().size(), 2);
    EXPECT_TRUE(restarted->progress().isEmpty());
    AfterFirstPaint::painted();
    ASSERT_TRUE(waitFor([&] { return done; }));
    EXPECT_EQ(hub.ranges().size(), 3);
    EXPECT_TRUE(installed(first));
}

// Three states in turn: refused for lack of space, stalled and then going on, and held back by the
// kind of link.
TEST_F(ModelDownloadsTest, spaceStallsAndWifiOnlyShowInTheState)
{
    auto downloads = make();
    available = 10;
    downloads->download(second);
    // Checked without waiting: the space check is made inside `download()` and refuses before the
    // hub is asked for anything.
    ASSERT_TRUE(downloads->failures().contains(second.id));
    EXPECT_EQ(downloads->failures().value(second.id), (Failure{Failure::Kind::space, DeviceModels::Space(second.sizeBytes, 0, 10)}));
    EXPECT_TRUE(downloads->progress().isEmpty());
    EXPECT_TRUE(hub.ranges().isEmpty());
    available.reset();

    // No byte within the stall time: marked, then cleared by the first bytes.
    hub.stallNext(std::chrono::milliseconds(600));
    downloads->download(second);
    // A new attempt clears the failure of the last one at once, not when it succeeds.
    EXPECT_FALSE(downloads->failures().contains(second.id));
    ASSERT_TRUE(waitFor([&] { return downloads->stalled().contains(second.id); }));
    ASSERT_TRUE(waitFor([&] { return !downloads->stalled().contains(second.id); }));
    ASSERT_TRUE(waitFor([&] { return downloads->progress().isEmpty(); }));
    // The stalled answer was one byte short of the file: a wrong digest.
    EXPECT_EQ(downloads->failures().value(second.id).kind, Failure::Kind::checksum);

    // Wi-Fi only on a mobile link waits; a Wi-Fi link lets it go on.
    medium = NetworkMedium::cellular;
    // `downloads` still lives and shares the settings and folder, but its progress is empty by
    // now, so what follows is the doing of `waiting`.
    auto waiting = make();
    waiting->setMedium(NetworkMedium::cellular);
    waiting->setWifiOnly(true);
    waiting->download(first);
    // A download held back by the link counts as stalled from the start, without the 150 ms having
    // to pass.
    EXPECT_TRUE(waiting->stalled().contains(first.id));
    QTest::qWait(100);
    // Counted after the wait and compared again at the end: the switch to Wi-Fi must lead to
    // exactly one more request, with no new call to `download()`.
    const int asked = int(hub.ranges().size());
    EXPECT_EQ(held(first), 0);
    bool done = false;
    waiting->onInstalled = [&](const AiConfig::DeviceModel&) { done = true; };
    waiting->setMedium(NetworkMedium::wifi);
    ASSERT_TRUE(waitFor([&] { return done; }));
    EXPECT_EQ(hub.ranges().size(), asked + 1);
    EXPECT_TRUE(waiting->stalled().isEmpty());
}

// The same `cancel()` in both its forms: alone it leaves the partial file for a later resume, with
// `true` it deletes it.
TEST_F(ModelDownloadsTest, cancelKeepsTheBytesAndDiscardDropsThem)
{
    auto downloads = make();
    // Cancelled at its first mebibyte.
    bool cancelled = false;
    // The handler stays connected for the whole test. The flag is set before `cancel()`, so a
    // `changed` sent from inside that call does not cancel again, and the second download below is
    // left alone too.
    QObject::connect(downloads.get(), &ModelDownloads::changed, [&] {
        if (!cancelled && downloads->progress().value(first.id) > 0) {
            cancelled = true;
            downloads->cancel(first);
        }
    });
    downloads->download(first);
    ASSERT_TRUE(waitFor([&] { return cancelled; }));
    EXPECT_TRUE(downloads->progress().isEmpty());
    // A cancel the user asked for is not a failure.
    EXPECT_TRUE(downloads->failures().isEmpty());
    const qint64 kept = held(first);
    EXPECT_GT(kept, 0);

    // Holds the answer back, so that the discard meets a transfer that is still open.
    hub.stallNext(std::chrono::milliseconds(400));
    downloads->download(first);
    ASSERT_TRUE(waitFor([&] { return hub.ranges().size() == 2; }));
    EXPECT_EQ(hub.ranges().last(), "bytes=" + QByteArray::number(kept) + "-");
    downloads->cancel(first, true);
    EXPECT_FALSE(QFile::exists(DeviceModels::partFile(first, folder.path())));
    // Longer than the 400 ms stall: the held answer has had time to come, and it must neither
    // report a failure nor install anything.
    QTest::qWait(600);
    EXPECT_TRUE(downloads->failures().isEmpty());
    EXPECT_FALSE(installed(first));
}

// A cancel while the whole file is being proven throws it away, with no
// install and no word of it; the next download starts from nothing.
TEST_F(ModelDownloadsTest, aCancelWhileVerifyingThrowsTheFileAwaySilently)
{
    auto downloads = make();
    bool told = false;
    downloads->onInstalled = [&](const AiConfig::DeviceModel&) { told = true; };
    QList<QString> events;
    // The recorder is shared by the whole program and writes into a local list, so it has to be
    // taken off again before the test ends.
    AppAnalytics::setRecorder([&](const QString& name, const QJsonObject&) { events.append(name); });
    bool cancelled = false;
    QObject::connect(downloads.get(), &ModelDownloads::changed, [&] {
        if (!cancelled && downloads->verifying().contains(second.id)) {
            cancelled = true;
            downloads->cancel(second);
        }
    });
    downloads->download(second);
    ASSERT_TRUE(waitFor([&] { return cancelled; }));
    // First the work on the global thread pool ends, then the event loop gets time to deliver its
    // results. Without both, the checks that nothing happened could pass merely because they came
    // too early.
    QThreadPool::globalInstance()->waitForDone();
    QTest::qWait(100);
    AppAnalytics::setRecorder({});
    EXPECT_FALSE(QFile::exists(DeviceModels::partFile(second, folder.path())));
    EXPECT_FALSE(installed(second));
    EXPECT_FALSE(told);
    EXPECT_TRUE(events.isEmpty());
    EXPECT_TRUE(downloads->failures().isEmpty());
    EXPECT_TRUE(downloads->progress().isEmpty());
    EXPECT_TRUE(downloads->verifying().isEmpty());

    downloads->download(second);
    ASSERT_TRUE(waitFor([&] { return told; }));
    // Neither request carries a range: the cancelled file left nothing to resume from, unlike a
    // cancel during the transfer.
    EXPECT_EQ(hub.ranges(), (QList<QByteArray>{QByteArray(), QByteArray()}));
}

// The store shows the downloads as texts and takes the first model
// installed as its choice.
TEST_F(ModelDownloadsTest, theStoreShowsFailuresAndChoosesTheFirstInstalledModel)
{
    auto downloads = make();
    // The store looks into the same folder the downloads write to; that is how it finds what they
    // installed.
    DeviceModelStore store(defaults, nullptr, [this] { return std::optional<QString>(folder.path()); });
    store.attachDownloads(*downloads);
    EXPECT_TRUE(store.canDownload());
    AiConfig config;
    config.deviceModels = QList<AiConfig::DeviceModel>{first, second};
    store.update(config);
    ASSERT_EQ(store.verified().size(), 2);

    available = 10;
    store.download(second);
    // The 1048576 bytes of `second` read as "1 MB", and the 10 bytes left are given in bytes.
    EXPECT_EQ(store.downloadFailureTexts().value(second.id),
              QStringLiteral("Model: 1 MB. Free space needed: 1 MB; available: 10 bytes."));
    available.reset();

    store.download(first);
    ASSERT_TRUE(waitFor([&] { return store.installed().contains(first.id); }));
    // Nothing was selected by hand: the install itself makes the choice.
    EXPECT_EQ(store.selectedId(), first.id);
    EXPECT_EQ(store.activeModel(), first);
    EXPECT_GE(store.usedBytes(), first.sizeBytes);

    store.remove(first);
    EXPECT_FALSE(installed(first));
    EXPECT_FALSE(store.installed().contains(first.id));
    // Removing the chosen model leaves no choice at all; `second` is listed but not installed, so
    // it does not step in.
    EXPECT_EQ(store.selectedId(), std::nullopt);
}

// A hub file under an id the store knows, with another digest, is never
// fetched under the known record: one of the user's own is replaced by it
// (its old file goes), the catalogue's id takes nothing.
TEST_F(ModelDownloadsTest, anotherFileUnderAKnownIdReplacesAnOwnModelAndNeverTheCatalogues)
{
    auto downloads = make();
    DeviceModelStore store(defaults, nullptr, [this] { return std::optional<QString>(folder.path()); });
    store.attachDownloads(*downloads);
    AiConfig config;
    config.deviceModels = QList<AiConfig::DeviceModel>{first};
    config.customDeviceModels = true;
    store.update(config);

    AiConfig::DeviceModel mine = second;
    mine.id = QStringLiteral("owner/tiny · q4");
    // Adding a model of one's own also starts its download; `store.download()` is not called.
    store.addCustom(mine);
    ASSERT_TRUE(waitFor([&] { return store.installed().contains(mine.id); }));

    // The file of `first` under the id of `mine`. The digest is put in capitals to show that the
    // store brings it to lower case, as the comparison with `first.sha256` requires.
    AiConfig::DeviceModel newer = first;
    newer.id = mine.id;
    newer.sha256 = newer.sha256.toUpper();
    store.addCustom(newer);
    ASSERT_EQ(store.models().size(), 2);
    EXPECT_EQ(store.models().last().sha256, first.sha256);
    // The old file is gone as soon as `addCustom()` returns, before the new one has come.
    EXPECT_FALSE(installed(mine));
    ASSERT_TRUE(waitFor([&] { return store.installed().contains(mine.id); }));
    // `first` was never downloaded under its own id, so this holds only because a file in the
    // folder is found without regard to the id.
    EXPECT_TRUE(installed(first));

    AiConfig::DeviceModel underTheCatalogues = second;
    underTheCatalogues.id = first.id;
    store.addCustom(underTheCatalogues);
    EXPECT_EQ(store.models().size(), 2);
    EXPECT_TRUE(store.downloads().progress.isEmpty());
}

// The speech model comes from the hub's list of multilingual files, takes
// the same verified download into the same folder, and never becomes the
// language models' choice; the choice outlives the store.
TEST_F(ModelDownloadsTest, theSpeechModelIsListedFetchedAndRemovedApartFromTheLanguageModels)
{
    const AiConfig::DeviceModel file = served(QStringLiteral("ggml-base.bin"), 1024 * 1024);
    // `arg()` fills the lowest marker left, wherever it occurs, so one call puts the size into
    // both places of %2.
    const QString entry = QStringLiteral(R"({"type":"file","path":"%1","size":%2,"lfs":{"oid":"%3","size":%2}})");
    const QString tree = QStringLiteral("/api/models/ggerganov/whisper.cpp/tree/main");
    // Of the four files listed, the English-only one, the encoder archive and the README must be
    // left out, which leaves one choice.
    hub.answerJson(tree, (u'[' + entry.arg(QStringLiteral("ggml-base.bin")).arg(file.sizeBytes).arg(file.sha256) + u','
                          + entry.arg(QStringLiteral("ggml-base.en.bin")).arg(file.sizeBytes).arg(file.sha256) + u','
                          + entry.arg(QStringLiteral("ggml-base-encoder.mlmodelc.zip")).arg(9).arg(file.sha256)
                          + QStringLiteral(R"(,{"type":"file","path":"README.md","size":12}])"))
                             .toUtf8());
    const auto inFolder = [this] { return std::optional<QString>(folder.path()); };
    auto downloads = make();
    // Both stores share the settings, the folder and the downloads, so a speech model taken for a
    // language model would show up here.
    DeviceModelStore languageModels(defaults, nullptr, inFolder);
    languageModels.attachDownloads(*downloads);
    SpeechModelStore store(defaults, nullptr, inFolder);
    store.attachDownloads(*downloads);

    runTask(store.list(network, hub.server().baseUrl()));
    ASSERT_EQ(store.choices().size(), 1);
    AiConfig::DeviceModel listed = store.choices().first();
    EXPECT_EQ(listed.id, QStringLiteral("ggerganov/whisper.cpp · ggml-base.bin"));
    EXPECT_EQ(SpeechModelStore::name(listed), QStringLiteral("base"));
    EXPECT_EQ(listed.sha256, file.sha256);
    // Served from the fake hub's file folder.
    listed.url = file.url;
    store.choose(listed);
    // The choice is in the settings at once, while the file may still be on its way; `ready()`
    // turns true only later.
    EXPECT_EQ(SpeechModelStore::chosenFile(defaults, folder.path()), DeviceModels::file(listed, folder.path()));
    ASSERT_TRUE(waitFor([&] { return store.ready(); }));
    EXPECT_EQ(languageModels.selectedId(), std::nullopt);
    // A store made afresh knows the choice from the settings, without fetching the list again.
    EXPECT_TRUE(SpeechModelStore(defaults, nullptr, inFolder).ready());

    store.remove(listed);
    EXPECT_FALSE(installed(listed));
    EXPECT_EQ(SpeechModelStore::chosenFile(defaults, folder.path()), std::nullopt);
    EXPECT_FALSE(store.chosen());

    hub.answerJson(tree, "{}", 503);
    runTask(store.list(network, hub.server().baseUrl()));
    EXPECT_TRUE(store.listFailed());
    EXPECT_EQ(store.choices().size(), 1) << "what the hub offered before stays";
}

// "Delete all models" takes the language models and what is left of them
// in the folder; the speech model, its file and its choice stay.
TEST_F(ModelDownloadsTest, deletingAllModelsLeavesTheSpeechModel)
{
    AiConfig::DeviceModel speech = served(QStringLiteral("ggml-base.bin"), 1024 * 1024);
    // The same form of id that the hub's list gives: the repository, a dot, the file name.
    speech.id = SpeechModelStore::repository() + QStringLiteral(" · ggml-base.bin");
    const auto inFolder = [this] { return std::optional<QString>(folder.path()); };
    auto downloads = make();
    DeviceModelStore languageModels(defaults, nullptr, inFolder);
    languageModels.attachDownloads(*downloads);
    SpeechModelStore speechModels(defaults, nullptr, inFolder);
    speechModels.attachDownloads(*downloads);
    AiConfig config;
    config.deviceModels = QList<AiConfig::DeviceModel>{second};
    languageModels.update(config);
    languageModels.download(second);
    speechModels.choose(speech);
    // Both stores have to hear of their installs from the one `downloads`, so attaching the second
    // must not cut off the first.
    ASSERT_TRUE(waitFor([&] { return speechModels.ready() && languageModels.installed().contains(second.id); }));
    // A leftover that belongs to no listed model; removing the models one by one would not reach
    // it.
    folder.writeFile(QStringLiteral("left.part"), "abc");

    languageModels.removeAll();
    EXPECT_FALSE(installed(second));
    EXPECT_FALSE(folder.exists(QStringLiteral("left.part")));
    EXPECT_TRUE(speechModels.ready());
    EXPECT_TRUE(SpeechModelStore(defaults, nullptr, inFolder).ready());
    EXPECT_EQ(SpeechModelStore::chosenFile(defaults, folder.path()), DeviceModels::file(speech, folder.path()));
}

}  // namespace model_downloads_test
