#include "platform/settings/SettingsWrite.h"

#include "platform/files/FileWriteBehind.h"
#include "testing/TempDir.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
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

// A few turns of the event loop: the settings' requests and timers run.
void turns()
{
    for (int turn = 0; turn < 3; ++turn)
        QCoreApplication::processEvents();
}

// Holds the file writer busy until the promise is kept.
std::promise<void> holdWriter(const TempDir& dir)
{
    std::promise<void> release;
    FileWriteBehind::change(dir.filePath("busy"), [held = release.get_future().share()] { held.wait(); });
    return release;
}

// Lets the saves behind finish: each looks again once more.
void settle()
{
    for (int pass = 0; pass < 3; ++pass) {
        FileWriteBehind::settle();
        QCoreApplication::processEvents();
    }
}

// Turns the event loop and lets the file writer write until the file at
// `path` reads as `done` wants (up to 20 s).
template <class Done> bool waitForFile(const QString& path, const Done& done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done(onDisk(path)) && waited.elapsed() < 20000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        FileWriteBehind::settle();
    }
    return done(onDisk(path));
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
    SettingsWrite::saveBehind(settings, std::chrono::milliseconds(0));
    for (const int count : {1, 2, 3}) {
        SCOPED_TRACE(count);
        const QByteArray line = "count=" + QByteArray::number(count);
        std::promise<void> release = settings_write_test::holdWriter(dir);
        settings.setValue("count", count);
        settings_write_test::turns();
        EXPECT_FALSE(settings_write_test::onDisk(path).contains(line));
        release.set_value();
        settings_write_test::settle();
        EXPECT_TRUE(settings_write_test::onDisk(path).contains(line));
    }
}

// A change made while the file writer writes the one before is written by
// the writer too, after what it holds already (busy here): the settings'
// own thread writes nothing.
TEST(SettingsWrite, AChangeMadeWhileTheWriterWritesIsWrittenBehindToo)
{
    TempDir dir;
    const QString path = dir.filePath("zazor.conf");
    QSettings settings(path, QSettings::IniFormat);
    SettingsWrite::saveBehind(settings, std::chrono::milliseconds(0));
    settings.setValue("first", 1);
    settings_write_test::turns();
    FileWriteBehind::settle();
    ASSERT_TRUE(settings_write_test::onDisk(path).contains("first=1"));
    settings.setValue("second", 2);
    std::promise<void> release = settings_write_test::holdWriter(dir);
    settings_write_test::turns();
    EXPECT_FALSE(settings_write_test::onDisk(path).contains("second=2"));
    release.set_value();
    settings_write_test::settle();
    EXPECT_TRUE(settings_write_test::onDisk(path).contains("second=2"));
}

// Within the hold (a start's, here longer than the test) every change
// reaches the file at once, each in turn, merged with what another program
// wrote there meanwhile; a removal too.
TEST(SettingsWrite, ChangesWithinTheHoldReachTheFileAtOnce)
{
    TempDir dir;
    const QString path = dir.filePath("zazor.conf");
    {
        QSettings earlier(path, QSettings::IniFormat);
        earlier.setValue("gone", 7);
    }
    QSettings settings(path, QSettings::IniFormat);
    SettingsWrite::saveBehind(settings, std::chrono::hours(1));
    {
        QFile other(path);
        ASSERT_TRUE(other.open(QIODevice::Append));
        other.write("other=5\n");
    }
    settings.setValue("first", 1);
    EXPECT_TRUE(settings_write_test::waitForFile(path, [](const QByteArray& text) { return text.contains("first=1"); }));
    settings.setValue("second", 2);
    settings.remove("gone");
    EXPECT_TRUE(settings_write_test::waitForFile(
        path, [](const QByteArray& text) { return text.contains("second=2") && !text.contains("gone"); }));
    const QByteArray written = settings_write_test::onDisk(path);
    EXPECT_TRUE(written.contains("first=1"));
    EXPECT_TRUE(written.contains("other=5"));
    EXPECT_TRUE(QDir(dir.path()).entryList({"*.aside-*"}, QDir::Files | QDir::Hidden).isEmpty());
}

// A write aside made late (the file writer was busy) never undoes a later
// value: here the settings, gone meanwhile, wrote their newest themselves.
TEST(SettingsWrite, AWriteAsideNeverUndoesALaterValue)
{
    TempDir dir;
    const QString path = dir.filePath("zazor.conf");
    {
        QSettings settings(path, QSettings::IniFormat);
        SettingsWrite::saveBehind(settings, std::chrono::hours(1));
        settings.setValue("count", 1);
        ASSERT_TRUE(settings_write_test::waitForFile(path, [](const QByteArray& text) { return text.contains("count=1"); }));
        std::promise<void> release = settings_write_test::holdWriter(dir);
        settings.setValue("count", 2);
        // The watch hands the change to the writer, busy behind the hold.
        const QDeadlineTimer watched(std::chrono::milliseconds(300));
        while (!watched.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        settings.setValue("count", 3);
        settings.sync();
        release.set_value();
    }
    settings_write_test::settle();
    EXPECT_TRUE(settings_write_test::onDisk(path).contains("count=3"));
}

// Once the hold has passed, the writer writes through the settings again,
// and every later change is written too.
TEST(SettingsWrite, AfterTheHoldEveryChangeIsStillWritten)
{
    TempDir dir;
    const QString path = dir.filePath("zazor.conf");
    QSettings settings(path, QSettings::IniFormat);
    const QDeadlineTimer hold(std::chrono::milliseconds(300));
    SettingsWrite::saveBehind(settings, std::chrono::milliseconds(300));
    settings.setValue("first", 1);
    EXPECT_TRUE(settings_write_test::waitForFile(path, [](const QByteArray& text) { return text.contains("first=1"); }));
    while (!hold.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    for (const int count : {1, 2}) {
        SCOPED_TRACE(count);
        const QByteArray line = "count=" + QByteArray::number(count);
        settings.setValue("count", count);
        EXPECT_TRUE(settings_write_test::waitForFile(path, [&](const QByteArray& text) { return text.contains(line); }));
    }
    EXPECT_TRUE(settings_write_test::onDisk(path).contains("first=1"));
}
