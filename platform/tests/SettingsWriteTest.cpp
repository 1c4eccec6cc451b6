#include "platform/settings/SettingsWrite.h"

#include "platform/files/FileWriteBehind.h"
#include "testing/TempDir.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <future>

namespace settings_write_test {

ino_t inodeOf(const QString& path)
{
    struct stat status{};
    return stat(path.toLocal8Bit().constData(), &status) == 0 ? status.st_ino : 0;
}

// What the disk holds at `path`; nothing when there is no file.
QByteArray onDisk(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace settings_write_test

// Each value is written, the file read again by a fresh QSettings (so that
// numbers and flags come back as text), and the same value stored once more:
// the file is left as it was. A different value, a value that does not read
// as the type, and a missing key are written.
TEST(SettingsWrite, StoresOnlyWhatChangesTheFile)
{
    struct Case {
        const char* key;
        QVariant value;
        QVariant other;
    };
    const QList<Case> cases{
        {"flag", true, false},
        {"count", 42, 43},
        {"seconds", 1766140000.25, 1766140001.5},
        {"text", QStringLiteral("Қазақ ✓"), QStringLiteral("Қазақ")},
        {"names", QStringList{"today", "islands"}, QStringList{"islands", "today"}},
        {"bytes", QByteArray("{\"a\":1}"), QByteArray("{}")},
    };
    TempDir dir;
    const QString path = dir.filePath("zazor.conf");
    {
        QSettings settings(path, QSettings::IniFormat);
        for (const Case& c : cases)
            settings.setValue(c.key, c.value);
        settings.setValue("garbled", "not a flag");
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const ino_t before = settings_write_test::inodeOf(path);
        {
            QSettings settings(path, QSettings::IniFormat);
            EXPECT_FALSE(SettingsWrite::setIfChanged(settings, c.key, c.value));
        }
        EXPECT_EQ(settings_write_test::inodeOf(path), before);
        {
            QSettings settings(path, QSettings::IniFormat);
            EXPECT_TRUE(SettingsWrite::setIfChanged(settings, c.key, c.other));
        }
        QSettings reread(path, QSettings::IniFormat);
        EXPECT_FALSE(SettingsWrite::setIfChanged(reread, c.key, c.other));
    }
    QSettings settings(path, QSettings::IniFormat);
    EXPECT_TRUE(SettingsWrite::setIfChanged(settings, "garbled", false));
    EXPECT_TRUE(SettingsWrite::setIfChanged(settings, "missing", false));
    EXPECT_FALSE(SettingsWrite::setIfChanged(settings, "missing", false));
}

// Saved behind the window, a change is not written on the settings' thread
// a turn later: it waits for the file writer (held busy here), which writes
// it; and so is every later change, the settings asking again after each.
TEST(SettingsWrite, SavedBehindTheWindowTheFileWriterWritesEachChange)
{
    TempDir dir;
    const QString path = dir.filePath("zazor.conf");
    QSettings settings(path, QSettings::IniFormat);
    SettingsWrite::saveBehind(settings);
    for (const int count : {1, 2, 3}) {
        SCOPED_TRACE(count);
        const QByteArray line = "count=" + QByteArray::number(count);
        std::promise<void> release;
        FileWriteBehind::change(dir.filePath("busy"), [held = release.get_future().share()] { held.wait(); });
        settings.setValue("count", count);
        for (int turn = 0; turn < 3; ++turn)
            QCoreApplication::processEvents();
        EXPECT_FALSE(settings_write_test::onDisk(path).contains(line));
        release.set_value();
        FileWriteBehind::settle();
        EXPECT_TRUE(settings_write_test::onDisk(path).contains(line));
        QCoreApplication::processEvents();
    }
}
