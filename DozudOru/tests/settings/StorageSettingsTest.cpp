#include "DozudOru/app/UserDefaults.h"
#include "DozudOru/settings/StorageSettingsView.h"
#include "l10n/engine/Formatter.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "ZazorKit/models/DeviceStorage.h"
#include "design-system/ZazorSegmentedControl.h"
#include "testing/LanguageScope.h"
#include "testing/RunTask.h"
#include "testing/WaitFor.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>

#include <algorithm>

namespace storage_settings_test {

using namespace app_data_fixture;

constexpr qint64 mebibyte = 1024 * 1024;

// The fixture's defaults are the standard ones the page reads.
class StorageSettings : public AppDataTest {
protected:
    // A cached chat file of `size` bytes (sparse), modified `age` hours ago.
    static void cached(const QString& talk, const QString& name, qint64 size, int age)
    {
        QDir().mkpath(talk);
        QFile file(QDir(talk).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(size));
        file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-3600 * age), QFileDevice::FileModificationTime);
    }
    // The rows of the last build, not those a rebuild let go.
    static QAbstractButton* choice(QWidget& view, const QString& name)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return view.findChild<QAbstractButton*>(name);
    }
};

// Stored choices that are not offered read as the defaults: a limit of
// 500 MB as 1 GiB, 14 days as 30; 0 keeps voice messages while the chat
// exists.
TEST_F(StorageSettings, StoredChoicesThatAreNotOfferedReadAsTheDefaults)
{
    struct Case {
        QVariant limit;
        QVariant keep;
        qint64 limitRead;
        int keepRead;
    };
    for (const Case& c : {Case{500LL * 1000 * 1000, 14, 1024 * mebibyte, 30}, Case{200 * mebibyte, 0, 200 * mebibyte, 0},
                          Case{QStringLiteral("lots"), 7, 1024 * mebibyte, 7}, Case{{}, {}, 1024 * mebibyte, 30}}) {
        SCOPED_TRACE(c.limit.toString().toStdString() + " / " + c.keep.toString().toStdString());
        defaults->clear();
        if (c.limit.isValid())
            defaults->setValue(QStringLiteral("storage.cache.limit"), c.limit);
        if (c.keep.isValid())
            defaults->setValue(QStringLiteral("storage.voice.keepDays"), c.keep);
        EXPECT_EQ(StorageUsage::cacheLimit(*defaults), c.limitRead);
        EXPECT_EQ(DeviceStorage::voiceKeepDays(*defaults), c.keepRead);
    }
    defaults->clear();
    defaults->setValue(QStringLiteral("storage.voice.keepDays"), 14);
    const auto data = account();
    StorageSettingsView view(*data);
    ASSERT_NE(choice(view, QStringLiteral("deviceStorage.voiceKeep.30")), nullptr);
    EXPECT_TRUE(choice(view, QStringLiteral("deviceStorage.voiceKeep.30"))->isChecked());
    EXPECT_TRUE(choice(view, QStringLiteral("deviceStorage.limit.%1").arg(1024 * mebibyte))->isChecked());
    // Each row of choices says what it chooses.
    for (const auto& [name, text] : {std::pair{"deviceStorage.voiceKeep.label", "Keep"}, {"deviceStorage.limit.label", "Up to"}}) {
        const auto* label = view.findChild<QLabel*>(QLatin1String(name));
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->text(), QLatin1String(text));
    }
    // Each is a segmented picker: pressing the chosen choice leaves it
    // chosen, and the keep period as it was.
    for (const char* name : {"deviceStorage.voiceKeep", "deviceStorage.limit"})
        EXPECT_NE(view.findChild<ZazorSegmentedControl*>(QLatin1String(name)), nullptr) << name;
    choice(view, QStringLiteral("deviceStorage.voiceKeep.30"))->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(choice(view, QStringLiteral("deviceStorage.voiceKeep.30"))->isChecked());
    EXPECT_EQ(view.findChild<ZazorSegmentedControl*>(QStringLiteral("deviceStorage.voiceKeep"))->current(), 1);
    EXPECT_EQ(defaults->value(QStringLiteral("storage.voice.keepDays")).toInt(), 14);
    EXPECT_EQ(view.findChild<QLabel*>(QStringLiteral("deviceStorage.usedSize"))->font().weight(), QFont::Bold);
    EXPECT_EQ(view.findChild<QLabel*>(QStringLiteral("deviceStorage.files.size"))->font().weight(), QFont::DemiBold);
}

// A lower limit trims the least recently modified chat files at once and
// the figure falls; switching the cache off empties it and hides the
// limit; clearing with nothing cached frees nothing and says so.
TEST_F(StorageSettings, TheLimitTrimsTheCacheAndClearingTellsWhatWasFreed)
{
    const auto data = account();
    const std::optional<QString> talk = StorageUsage::talkFolder(data->userId());
    ASSERT_TRUE(talk.has_value());
    cached(*talk, QStringLiteral("old.bin"), 150 * mebibyte, 5);
    cached(*talk, QStringLiteral("new.bin"), 150 * mebibyte, 1);
    StorageSettingsView view(*data);
    view.show();
    ASSERT_TRUE(waitFor([&] { return view.usage().files == 300 * mebibyte; }));
    // Sizes are the interface language's own file sizes: its digits, decimal units.
    EXPECT_EQ(view.findChild<QLabel*>(QStringLiteral("deviceStorage.files.size"))->text(),
              L10n::Formatter().fileSize(300 * mebibyte));
    {
        LanguageScope russian(QStringLiteral("ru"));
        StorageSettingsView shown(*data);
        shown.show();
        ASSERT_TRUE(waitFor([&] { return shown.usage().files == 300 * mebibyte; }));
        const QString size = shown.findChild<QLabel*>(QStringLiteral("deviceStorage.files.size"))->text();
        EXPECT_EQ(size, L10n::Formatter(QStringLiteral("ru")).fileSize(300 * mebibyte));
        EXPECT_TRUE(size.endsWith(QStringLiteral("МБ"))) << size.toStdString();
    }

    choice(view, QStringLiteral("deviceStorage.limit.%1").arg(200 * mebibyte))->click();
    ASSERT_TRUE(waitFor([&] { return view.usage().files == 150 * mebibyte; }));
    EXPECT_FALSE(QFile::exists(QDir(*talk).filePath(QStringLiteral("old.bin"))));
    EXPECT_TRUE(QFile::exists(QDir(*talk).filePath(QStringLiteral("new.bin"))));
    EXPECT_EQ(defaults->value(QStringLiteral("storage.cache.limit")).toLongLong(), 200 * mebibyte);

    view.setCacheOn(false);
    ASSERT_TRUE(waitFor([&] { return view.usage().files == 0; }));
    EXPECT_EQ(choice(view, QStringLiteral("deviceStorage.limit.%1").arg(200 * mebibyte)), nullptr);

    runTask(view.clear());
    ASSERT_EQ(view.freed(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList texts;
    for (QLabel* label : view.findChildren<QLabel*>())
        texts.append(label->text());
    EXPECT_TRUE(std::any_of(texts.cbegin(), texts.cend(), [](const QString& text) { return text.startsWith(u"Freed "); }))
        << texts.join(u'|').toStdString();
}

// A guest has no chat files: the section is not there, the rest is.
TEST_F(StorageSettings, AGuestSeesNoChatFiles)
{
    const auto data = guest();
    StorageSettingsView view(*data);
    view.show();
    EXPECT_EQ(view.findChild<QWidget*>(QStringLiteral("deviceStorage.talk")), nullptr);
    EXPECT_NE(view.findChild<QWidget*>(QStringLiteral("deviceStorage.voiceKeep")), nullptr);
    EXPECT_NE(view.findChild<QWidget*>(QStringLiteral("deviceStorage.clear")), nullptr);
}

}  // namespace storage_settings_test
