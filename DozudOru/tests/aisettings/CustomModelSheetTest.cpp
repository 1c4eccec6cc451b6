/*
 * Drives the sheet for adding a model from a hub, against a fake local server with canned answers,
 * from search through file list to the store. Loads finish through the event loop, so a test
 * starts one, calls settle, and only then looks at the widgets. Tests steer the sheet from outside
 * by replacing an answer or changing modelsFolder, and the sheet sees either at its next load.
 */
#include "DozudOru/aisettings/CustomModelSheet.h"
#include "DozudOru/models/DeviceModelStore.h"

#include "l10n/engine/L10n.h"
#include "l10n/generated/Ai.h"
#include "platform/network/plugin/QtHttpTransport.h"
#include "testing/FakeModelHub.h"
#include "testing/TempDir.h"
#include "testing/WaitFor.h"

#include <QtCore/QSettings>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace custom_model_sheet_test {

using Page = CustomModelSheet::Page;

// Builds one file record of the tree answer. The size goes in twice because arg() fills every %2
// at once. The path is filled in first, so it must not contain a marker such as %2 itself.
// Different digits give files different ids.
QByteArray entry(const char* path, char digit, qint64 size)
{
    return QStringLiteral(R"({"type":"file","path":"%1","size":%2,"lfs":{"oid":"%3","size":%2}})")
        .arg(QString::fromUtf8(path))
        .arg(size)
        .arg(QString(64, QLatin1Char(digit)))
        .toUtf8();
}

class CustomModelSheetTest : public ::testing::Test {
protected:
    // Declared first because the settings, the store and modelsFolder take their paths from it
    // while they are constructed; members are destroyed in reverse order, so it also goes last.
    TempDir folder;
    QSettings defaults{folder.filePath(QStringLiteral("defaults.ini")), QSettings::IniFormat};
    DeviceModelStore store{defaults, nullptr, [this] { return std::optional<QString>(folder.filePath(QStringLiteral("Models"))); }};
    FakeModelHub hub;
    QtHttpTransport network;
    // The sheet reads this through a callback, not a copy, so resetting it affects a sheet that is
    // already open.
    std::optional<QString> modelsFolder = folder.filePath(QStringLiteral("Models"));

    void SetUp() override
    {
        L10n::configure(QStringLiteral("en"), {});
        // Three answers cover the whole path: search, repository details, file list. The files are
        // chosen to fall on either side of the sheet's default 16 GiB: 1000 bytes and 90 GiB.
        hub.answerJson(QStringLiteral("/api/models"),
                       R"([{"id":"a/tiny-GGUF","pipeline_tag":"text-generation","downloads":9}])");
        hub.answerJson(QStringLiteral("/api/models/a/tiny-GGUF"), R"({"id":"a/tiny-GGUF","pipeline_tag":"text-generation"})");
        hub.answerJson(QStringLiteral("/api/models/a/tiny-GGUF/tree/main"),
                       "[" + entry("tiny-Q4.gguf", '1', 1000) + "," + entry("huge-Q8.gguf", '2', 90LL << 30) + "]");
    }

    // The sheet keeps using the fixture's network, store and folder callback, so it must not
    // outlive the fixture.
    std::unique_ptr<CustomModelSheet> sheet(quint64 memory = 16ULL << 30)
    {
        CustomModelSheet::Hub options;
        options.network = &network;
        options.address = hub.server().baseUrl();
        options.memoryBytes = memory;
        options.folder = [this] { return modelsFolder; };
        return std::make_unique<CustomModelSheet>(store, options);
    }

    // Waiting processes events, which is what lets replies arrive; with nothing loading it returns
    // at once. A timeout fails the test but returns only from this helper, so the caller's next
    // lines still run.
    static void settle(CustomModelSheet& view)
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !view.isBusy(); }, eventWaitMs));
    }

    // Gives null when no such button exists at that moment, so look buttons up after the load that
    // creates them.
    static QPushButton* button(QWidget& view, const QString& name) { return view.findChild<QPushButton*>(name); }
};

// Opening asks nothing; a blank query or link is no request; results then
// files stack, and a retry reloads in place.
TEST_F(CustomModelSheetTest, SearchThenFilesStackAndRetryReloadsInPlace)
{
    auto view = sheet();
    EXPECT_EQ(view->queryField()->text(), QStringLiteral("Qwen3-1.7B"));
    EXPECT_EQ(hub.server().requestCount(), 0);
    for (QLineEdit* field : {view->queryField(), view->linkField()})
        EXPECT_FALSE(field->isClearButtonEnabled()) << "plain text fields, no clear control";

    // The disabled button does not cover a direct call, so search() is also called by hand and
    // must send nothing.
    view->queryField()->setText(QStringLiteral("  \n"));
    EXPECT_FALSE(button(*view, QStringLiteral("customModel.search"))->isEnabled());
    view->search();
    EXPECT_TRUE(view->path().isEmpty());
    EXPECT_EQ(hub.server().requestCount(), 0);

    view->queryField()->setText(QStringLiteral("tiny"));
    // No events run between the click and settle, so the busy state can be checked here without
    // racing the reply.
    button(*view, QStringLiteral("customModel.search"))->click();
    EXPECT_TRUE(view->isBusy());
    EXPECT_FALSE(button(*view, QStringLiteral("customModel.retry"))->isEnabled());
    settle(*view);
    EXPECT_EQ(view->path(), QList<Page>{Page::repositories});
    QPushButton* open = button(*view, QStringLiteral("customModel.open.a/tiny-GGUF"));
    ASSERT_NE(open, nullptr);
    open->click();
    settle(*view);
    EXPECT_EQ(view->path(), (QList<Page>{Page::repositories, Page::files}));
    EXPECT_EQ(view->linkField()->text(), QStringLiteral("a/tiny-GGUF"));
    // The file that is too big has a pick button too; it is disabled, not left out.
    EXPECT_EQ(view->findChildren<QPushButton*>(QStringLiteral("customModel.pick")).size(), 2);

    button(*view, QStringLiteral("customModel.retry"))->click();
    settle(*view);
    EXPECT_EQ(view->path(), (QList<Page>{Page::repositories, Page::files})) << "no second files page";
    button(*view, QStringLiteral("customModel.page.back"))->click();
    EXPECT_EQ(view->path(), QList<Page>{Page::repositories});
    // Found again by name rather than through `open`, so the check does not depend on the old
    // button having survived.
    EXPECT_NE(button(*view, QStringLiteral("customModel.open.a/tiny-GGUF")), nullptr) << "the results are kept";
}

// What the pages say when the hub has nothing, fails, or the link is none.
TEST_F(CustomModelSheetTest, FailuresAndEmptyAnswersAreSaidOnTheirPage)
{
    auto view = sheet();
    // Looks the label up on each call because the page changes between steps. A missing label
    // gives an empty string, so the comparison fails instead of crashing.
    auto said = [&view] {
        auto* label = view->findChild<QLabel*>(QStringLiteral("customModel.message"));
        return label ? label->text() : QString();
    };
    view->linkField()->setText(QStringLiteral("   "));
    EXPECT_FALSE(button(*view, QStringLiteral("customModel.find"))->isEnabled());
    view->loadFiles();
    settle(*view);
    EXPECT_EQ(said(), L10n::Ai::Device::Custom::badLink());

    // Replacing the answer for the same path separates two outcomes: an empty list is a valid
    // reply with no results, while status 503 is a failure.
    hub.answerJson(QStringLiteral("/api/models"), "[]");
    view->search();
    settle(*view);
    EXPECT_EQ(said(), L10n::Ai::Device::Custom::noResults());
    hub.answerJson(QStringLiteral("/api/models"), "{}", 503);
    view->search();
    settle(*view);
    EXPECT_EQ(said(), L10n::Ai::Device::Custom::failed());

    // This test sets no answer for this repository, and the expected message is still the one for
    // auxiliary models, not the general failure.
    view->linkField()->setText(QStringLiteral("a/tiny-draft-GGUF"));
    view->loadFiles();
    settle(*view);
    EXPECT_EQ(said(), L10n::Ai::Device::Custom::auxiliary());
    // Only the details are answered, with no file list: the pipeline tag alone is enough to refuse
    // the repository.
    hub.answerJson(QStringLiteral("/api/models/a/vision"), R"({"id":"a/vision","pipeline_tag":"image-to-text"})");
    view->linkField()->setText(QStringLiteral("a/vision"));
    view->loadFiles();
    settle(*view);
    EXPECT_EQ(said(), L10n::Ai::Device::Custom::unsupported());
}

// A file too big for the memory cannot be added; one that fits is kept
// among the own models once, even when added twice, and the sheet closes.
TEST_F(CustomModelSheetTest, MemoryHoldsBackAddAndAddingKeepsTheModelOnce)
{
    auto view = sheet();
    // A full web address must lead to the same repository as the bare "a/tiny-GGUF" used
    // elsewhere; the requests still go to the fake hub.
    view->linkField()->setText(QStringLiteral("https://huggingface.co/a/tiny-GGUF"));
    view->loadFiles();
    settle(*view);
    auto* huge = view->findChild<QWidget*>(QStringLiteral("customModel.file.huge-Q8.gguf"));
    auto* tiny = view->findChild<QWidget*>(QStringLiteral("customModel.file.tiny-Q4.gguf"));
    ASSERT_TRUE(huge && tiny);
    // The memory label appears just on the file that does not fit, so its absence on the small one
    // is checked as well.
    EXPECT_NE(huge->findChild<QLabel*>(QStringLiteral("customModel.file.ram")), nullptr);
    EXPECT_FALSE(huge->findChild<QPushButton*>(QStringLiteral("customModel.pick"))->isEnabled());
    EXPECT_EQ(tiny->findChild<QLabel*>(QStringLiteral("customModel.file.ram")), nullptr);
    ASSERT_TRUE(tiny->findChild<QPushButton*>(QStringLiteral("customModel.pick"))->isEnabled());

    // Without showing it first, the sheet would be invisible anyway and the check after the click
    // would prove nothing.
    view->show();
    tiny->findChild<QPushButton*>(QStringLiteral("customModel.pick"))->click();
    EXPECT_FALSE(view->isVisible()) << "shown in no sheet, the sheet hides";
    ASSERT_EQ(store.models().size(), 1);
    EXPECT_TRUE(store.isCustom(store.models().first()));
    // A copy, so that the second add does not hand the store a reference into its own list.
    const AiConfig::DeviceModel added = store.models().first();
    store.addCustom(added);
    EXPECT_EQ(store.models().size(), 1);

    // Kept across a restart of the store.
    DeviceModelStore again(defaults, nullptr, [this] { return modelsFolder; });
    ASSERT_EQ(again.models().size(), 1);
    EXPECT_EQ(again.models().first(), added);

    // Without a models folder the disk is not asked and memory alone decides.
    modelsFolder.reset();
    view->loadFiles();
    settle(*view);
    // The reload may have replaced the rows, so the earlier pointer is not used again.
    tiny = view->findChild<QWidget*>(QStringLiteral("customModel.file.tiny-Q4.gguf"));
    ASSERT_NE(tiny, nullptr);
    EXPECT_TRUE(tiny->findChild<QPushButton*>(QStringLiteral("customModel.pick"))->isEnabled());
}

// A file so large that its memory in bytes would pass the largest integer
// says a size, not a negative one.
TEST_F(CustomModelSheetTest, TheMemoryOfAHugeFileIsSaidWithoutWrapping)
{
    // The size itself still fits a signed 64-bit integer, whose limit is about 9.22e18, but adding
    // roughly a third for memory use would pass it.
    hub.answerJson(QStringLiteral("/api/models/a/tiny-GGUF/tree/main"),
                   "[" + entry("vast-Q8.gguf", '3', qint64(7000000000000000000)) + "]");
    auto view = sheet();
    view->linkField()->setText(QStringLiteral("a/tiny-GGUF"));
    view->loadFiles();
    settle(*view);
    auto* vast = view->findChild<QWidget*>(QStringLiteral("customModel.file.vast-Q8.gguf"));
    ASSERT_NE(vast, nullptr);
    auto* ram = vast->findChild<QLabel*>(QStringLiteral("customModel.file.ram"));
    ASSERT_NE(ram, nullptr);
    EXPECT_FALSE(ram->text().contains(QLatin1Char('-'))) << ram->text().toStdString();
    // A need that wrapped to a negative number could also pass as smaller than the memory, so the
    // pick button is checked along with the text.
    EXPECT_FALSE(vast->findChild<QPushButton*>(QStringLiteral("customModel.pick"))->isEnabled());
}

}  // namespace custom_model_sheet_test
