#include "platform/settings/SettingsWrite.h"

#include "platform/files/FileWriteBehind.h"
#include "testing/FileSizeLimit.h"
#include "testing/SmallDisk.h"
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
#include <unistd.h>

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

// Turns the event loop and lets the file writer write until `done` (up to
// 20 s).
template <class Done> bool waitUntil(const Done& done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 20000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        FileWriteBehind::settle();
    }
    return done();
}

// The same until the file at `path` reads as `done` wants.
template <class Done> bool waitForFile(const QString& path, const Done& done)
{
    return waitUntil([&] { return done(onDisk(path)); });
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

namespace settings_write_test {

// A settings file as a start finds it: a guest's identity, the analytics
// choice, a few more.
void writeEarlier(const QString& path)
{
    QSettings earlier(path, QSettings::IniFormat);
    earlier.setValue("localWorkspaceUser",
                     QString(R"({"id":"guest-%1","name":"Guest","email":null})").arg(QString(300, 'x')));
    earlier.setValue("localWorkspaceActive", true);
    earlier.setValue("interface.language", "kk");
    earlier.setValue("tabs/order", QStringList{"today", "islands", "calendar"});
}

// What QSettings writes for the earlier file with `key` set to `value`.
QByteArray writtenWith(const TempDir& dir, const char* key, const QVariant& value)
{
    const QString scratch = dir.filePath("scratch/zazor.conf");
    QDir().mkpath(dir.filePath("scratch"));
    writeEarlier(scratch);
    {
        QSettings settings(scratch, QSettings::IniFormat);
        settings.setValue(key, value);
    }
    return onDisk(scratch);
}

// Turns the event loop for `span`, the file writer writing meanwhile.
void spend(std::chrono::milliseconds span)
{
    const QDeadlineTimer until(span);
    while (!until.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        FileWriteBehind::settle();
    }
}

QStringList strays(const TempDir& dir)
{
    return QDir(dir.path()).entryList({"zazor.conf.*"}, QDir::Files | QDir::Hidden).filter(u".aside-");
}

}  // namespace settings_write_test

// A disk that fills while the settings write (the process's file size
// limit: what fits is written, then the write fails): QSettings itself
// would put the file it cut short in place of the whole one and count the
// change as written, losing the guest's identity and every other setting.
// Here the file stays as it was, the change stays in the settings, and once
// there is room it is written with all the rest: made within a start's
// hold, or later; with no byte free, or with the file cut inside a line or
// just after one.
TEST(SettingsWrite, AFullDiskKeepsTheFileWholeAndTheChangeUntilItIsWritten)
{
    struct Case {
        const char* what;
        std::chrono::milliseconds hold;
        // Where the disk fills: none free, within a line, after a line.
        enum class Cut { noRoom, inLine, afterLine } cut;
    };
    using Cut = Case::Cut;
    const Case cases[] = {
        {"within the hold, no byte free", std::chrono::milliseconds(200), Cut::noRoom},
        {"within the hold, cut inside a line", std::chrono::milliseconds(200), Cut::inLine},
        {"after the hold, no byte free", std::chrono::milliseconds(0), Cut::noRoom},
        {"after the hold, cut inside a line", std::chrono::milliseconds(0), Cut::inLine},
        {"after the hold, cut after a line", std::chrono::milliseconds(0), Cut::afterLine},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const QString path = dir.filePath("zazor.conf");
        settings_write_test::writeEarlier(path);
        const QByteArray before = settings_write_test::onDisk(path);
        const QByteArray meant = settings_write_test::writtenWith(dir, "analytics.consent.v1", false);
        // Past the lock files' few bytes, so that the settings' own write
        // begins and is cut.
        const qsizetype inLine = 200;
        ASSERT_NE(meant.at(inLine - 1), '\n');
        const rlim_t limit = c.cut == Cut::noRoom   ? 0
                             : c.cut == Cut::inLine ? inLine
                                                    : rlim_t(meant.indexOf('\n', inLine) + 1);
        QSettings settings(path, QSettings::IniFormat);
        SettingsWrite::saveBehind(settings, c.hold, std::chrono::milliseconds(100));
        {
            const FileSizeLimit full(limit);
            settings.setValue("analytics.consent.v1", false);
            settings_write_test::spend(std::chrono::milliseconds(500));
            // The last try's outcome taken, the next one not begun yet.
            settings_write_test::settle();
            EXPECT_EQ(settings_write_test::onDisk(path), before);
        }
        EXPECT_EQ(settings.value("analytics.consent.v1").toBool(), false);
        EXPECT_TRUE(settings_write_test::waitForFile(path, [&meant](const QByteArray& text) { return text == meant; }))
            << settings_write_test::onDisk(path).toStdString();
        EXPECT_EQ(settings_write_test::strays(dir), QStringList());
    }
}

// Written at once as the settings go: on a full disk the file stays as it
// was and the settings do not write it themselves as they go; with room it
// takes everything they hold.
TEST(SettingsWrite, TheLastWriteIsWholeOrNone)
{
    for (const bool room : {false, true}) {
        SCOPED_TRACE(room ? "room" : "full");
        TempDir dir;
        const QString path = dir.filePath("zazor.conf");
        settings_write_test::writeEarlier(path);
        const QByteArray before = settings_write_test::onDisk(path);
        const QByteArray meant = settings_write_test::writtenWith(dir, "analytics.consent.v1", false);
        {
            QSettings settings(path, QSettings::IniFormat);
            settings.setValue("analytics.consent.v1", false);
            const FileSizeLimit full(room ? RLIM_INFINITY : 200);
            EXPECT_EQ(SettingsWrite::syncWhole(settings), room);
        }
        EXPECT_EQ(settings_write_test::onDisk(path), room ? meant : before);
        EXPECT_EQ(settings_write_test::strays(dir), QStringList());
    }
}

// On a real filesystem filled to its last blocks: the settings' write takes
// a block for its lock file and another for the file it writes, so with
// none or only one free the write fails part way. The file must stay as it
// was, byte for byte (the settings, once they had written, read back the
// file a full disk left empty and would count its keys from that), the
// change stays in the settings, and with a few blocks free, or once there is
// room, everything is written. Made within a start's hold, after it, or as
// the settings go (then only a disk with room takes it).
TEST(SettingsWrite, ADiskWithNoneOrOneBlockFreeLeavesTheFileAsItWas)
{
    enum class Way { withinHold, afterHold, asTheyGo };
    for (const Way way : {Way::withinHold, Way::afterHold, Way::asTheyGo}) {
        for (const qint64 free : {0, 1, 4}) {
            SCOPED_TRACE(std::to_string(int(way)) + " with blocks free: " + std::to_string(free));
            SmallDisk disk;
            if (!disk.mounted())
                GTEST_SKIP() << "mounting a small filesystem needs the superuser";
            TempDir scratch;
            const QString path = disk.filePath("zazor.app/zazor.conf");
            settings_write_test::writeEarlier(path);
            const QByteArray before = settings_write_test::onDisk(path);
            const QByteArray meant = settings_write_test::writtenWith(scratch, "analytics.consent.v1", false);
            const bool room = free > 1;
            {
                QSettings settings(path, QSettings::IniFormat);
                if (way != Way::asTheyGo)
                    SettingsWrite::saveBehind(settings, way == Way::withinHold ? std::chrono::milliseconds(400)
                                                                               : std::chrono::milliseconds(0),
                                              std::chrono::milliseconds(100));
                // Told once the file holds the change, and not before.
                QObject context;
                int wholes = 0;
                SettingsWrite::whenWhole(settings, &context, [&wholes] { ++wholes; });
                ASSERT_TRUE(disk.leaveFree(free));
                settings.setValue("analytics.consent.v1", false);
                if (way == Way::asTheyGo) {
                    EXPECT_EQ(SettingsWrite::syncWhole(settings), room);
                } else {
                    settings_write_test::spend(std::chrono::milliseconds(room ? 1500 : 600));
                    settings_write_test::settle();
                }
                EXPECT_EQ(settings_write_test::onDisk(path), room ? meant : before);
                if (way != Way::asTheyGo) {
                    EXPECT_EQ(wholes > 0, room);
                }
                disk.makeRoom();
                if (way != Way::asTheyGo) {
                    EXPECT_EQ(settings.value("analytics.consent.v1", true).toBool(), false);
                    EXPECT_TRUE(settings_write_test::waitForFile(
                        path, [&meant](const QByteArray& text) { return text == meant; }))
                        << settings_write_test::onDisk(path).toStdString();
                    EXPECT_TRUE(settings_write_test::waitUntil([&wholes] { return wholes > 0; }))
                        << "the retry that wrote it tells";
                }
            }
            // As they go, a write that failed is not tried again by the
            // settings themselves: the file stays as it was.
            EXPECT_EQ(settings_write_test::onDisk(path), way == Way::asTheyGo && !room ? before : meant);
            EXPECT_EQ(QDir(disk.filePath("zazor.app")).entryList({"zazor.conf.*"}, QDir::Files | QDir::Hidden)
                          .filter(u".aside-"),
                      QStringList());
        }
    }
}

// A write a full disk refused is told as a full disk, with no block free
// or one; a disk with room again tells nothing of the kind. The trial
// leaves nothing behind.
TEST(SettingsWrite, AFullDiskIsToldAsFull)
{
    for (const qint64 free : {0, 1}) {
        SCOPED_TRACE(free);
        SmallDisk disk;
        if (!disk.mounted())
            GTEST_SKIP() << "mounting a small filesystem needs the superuser";
        const QString path = disk.filePath("zazor.conf");
        settings_write_test::writeEarlier(path);
        QSettings settings(path, QSettings::IniFormat);
        ASSERT_TRUE(disk.leaveFree(free));
        settings.setValue("analytics.consent.v1", QString(8000, u'x'));
        EXPECT_FALSE(SettingsWrite::writeNow(settings));
        EXPECT_EQ(SettingsWrite::failureOf(settings), FileFailure::Kind::full);
        disk.makeRoom();
        EXPECT_EQ(SettingsWrite::failureOf(settings), FileFailure::Kind::other);
        EXPECT_TRUE(SettingsWrite::writeNow(settings));
        EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"zazor.conf"});
    }
}

// A write a disk mounted read-only refused is told as the disk's, not as
// the file's; once the disk takes writes again the write goes through and
// the file holds it.
TEST(SettingsWrite, ADiskMountedReadOnlyIsToldAsTheDisk)
{
    SmallDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << "mounting a small filesystem needs the superuser";
    const QString path = disk.filePath("zazor.conf");
    settings_write_test::writeEarlier(path);
    const QByteArray before = settings_write_test::onDisk(path);
    QSettings settings(path, QSettings::IniFormat);
    ASSERT_TRUE(disk.setReadOnly(true));
    settings.setValue("theme", "dark");
    EXPECT_FALSE(SettingsWrite::writeNow(settings));
    EXPECT_EQ(SettingsWrite::failureOf(settings), FileFailure::Kind::readOnlyDisk);
    ASSERT_TRUE(disk.setReadOnly(false));
    EXPECT_EQ(settings_write_test::onDisk(path), before);
    EXPECT_TRUE(SettingsWrite::writeNow(settings));
    EXPECT_EQ(QSettings(path, QSettings::IniFormat).value("theme").toString(), u"dark");
}

// A folder that takes no new file refuses the settings whatever the file
// itself allows, and is told as the folder.
TEST(SettingsWrite, AFolderThatTakesNoNewFileIsToldAsTheFolder)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes in a read-only folder anyway";
    TempDir dir;
    const QString path = dir.filePath("zazor.conf");
    settings_write_test::writeEarlier(path);
    QSettings settings(path, QSettings::IniFormat);
    const QByteArray folder = QFile::encodeName(dir.path());
    ASSERT_EQ(::chmod(folder.constData(), 0500), 0);
    settings.setValue("theme", "dark");
    EXPECT_FALSE(SettingsWrite::writeNow(settings));
    EXPECT_EQ(SettingsWrite::failureOf(settings), FileFailure::Kind::readOnlyFolder);
    ASSERT_EQ(::chmod(folder.constData(), 0700), 0);
    EXPECT_TRUE(SettingsWrite::writeNow(settings));
}

// Written at once for a caller that must know: on a full disk, with no
// byte free or room for part of the file, false and the file as it was,
// the change kept for the next write; with room, true and all of it.
TEST(SettingsWrite, AWriteNowTellsWhetherTheDiskTookIt)
{
    for (const rlim_t room : {rlim_t(0), rlim_t(200)}) {
        SCOPED_TRACE(room);
        TempDir dir;
        const QString path = dir.filePath("zazor.conf");
        settings_write_test::writeEarlier(path);
        const QByteArray before = settings_write_test::onDisk(path);
        const QByteArray meant = settings_write_test::writtenWith(dir, "analytics.consent.v1", false);
        QSettings settings(path, QSettings::IniFormat);
        SettingsWrite::saveBehind(settings, std::chrono::milliseconds(0), std::chrono::seconds(30));
        settings.setValue("analytics.consent.v1", false);
        {
            const FileSizeLimit full(room);
            EXPECT_FALSE(SettingsWrite::writeNow(settings));
            EXPECT_EQ(SettingsWrite::failureOf(settings), FileFailure::Kind::full);
            // The settings keep the first error they met: a second write the
            // disk does not take is told all the same.
            settings.setValue("theme", "dark");
            EXPECT_FALSE(SettingsWrite::writeNow(settings));
            settings.remove("theme");
        }
        EXPECT_EQ(settings_write_test::onDisk(path), before);
        EXPECT_EQ(settings.value("analytics.consent.v1").toBool(), false);
        EXPECT_TRUE(SettingsWrite::writeNow(settings));
        EXPECT_EQ(settings_write_test::onDisk(path), meant);
        // With nothing left to write, a write after an error is no failure.
        EXPECT_TRUE(SettingsWrite::writeNow(settings));
        settings_write_test::settle();
        EXPECT_EQ(settings_write_test::strays(dir), QStringList());
    }
}

// A file damaged by hand or by another program may hold lines that the
// settings read as keys no write can give back apart: a line with carriage
// returns inside it, which they read as line breaks (here an empty key and
// a key of a slash, both written as the empty key); a key that starts with
// a slash beside the same key without it. None is a key the program can
// read or set, and none stops a later write: written now, on the last
// write or behind the window (within a start's hold and after it), the
// change is kept and so is every key the program can read.
TEST(SettingsWrite, KeysNoWriteGivesBackApartStopNoLaterWrite)
{
    const QByteArray lines[] = {
        QByteArray("m") + QByteArray(6, '\r') + "/=r" + QByteArray(4, '\r') + "=ra\n",
        "/kept=other\n",
    };
    enum class Writer { now, last, behindInTheHold, behindAfterIt };
    for (const QByteArray& damaged : lines) {
        for (const Writer writer : {Writer::now, Writer::last, Writer::behindInTheHold, Writer::behindAfterIt}) {
            SCOPED_TRACE(damaged.toStdString() + " / writer " + std::to_string(int(writer)));
            TempDir dir;
            const QString path = dir.filePath("zazor.conf");
            {
                QFile file(path);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write("[General]\nkept=1\n" + damaged + "[y]\nz=2\n");
            }
            {
                QSettings settings(path, QSettings::IniFormat);
                switch (writer) {
                case Writer::now:
                    settings.setValue("theme", "dark");
                    EXPECT_TRUE(SettingsWrite::writeNow(settings));
                    break;
                case Writer::last:
                    settings.setValue("theme", "dark");
                    EXPECT_TRUE(SettingsWrite::syncWhole(settings));
                    break;
                case Writer::behindInTheHold:
                case Writer::behindAfterIt:
                    SettingsWrite::saveBehind(settings, writer == Writer::behindInTheHold ? std::chrono::milliseconds(
                                                                                                std::chrono::hours(1))
                                                                                          : std::chrono::milliseconds(0));
                    settings.setValue("theme", "dark");
                    EXPECT_TRUE(settings_write_test::waitForFile(
                        path, [](const QByteArray& text) { return text.contains("theme=dark"); }));
                    break;
                }
            }
            settings_write_test::settle();
            const QByteArray written = settings_write_test::onDisk(path);
            EXPECT_TRUE(written.contains("theme=dark")) << written.toStdString();
            EXPECT_TRUE(written.contains("[y]\nz=2\n")) << written.toStdString();
            EXPECT_TRUE(written.contains("kept=")) << written.toStdString();
            EXPECT_EQ(settings_write_test::strays(dir), QStringList());
        }
    }
}
