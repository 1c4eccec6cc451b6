#include "platform/files/FileWriteBehind.h"

#include "testing/TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>

#include <QtCore/QFile>

#include <cerrno>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace file_write_behind_test {

using namespace std::chrono_literals;

// Holds the worker inside the first save until released, so that what is
// asked meanwhile waits its turn.
struct HeldSave {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::promise<void> entered;

    std::function<QByteArray()> contents(QByteArray bytes)
    {
        return [this, bytes] {
            entered.set_value();
            released.wait_for(5s);
            return bytes;
        };
    }
};

// The caller goes on while a save is under way; a file asked for again
// before its turn is made once, with the newest contents; a removal or a
// change asked after a save wins over it.
TEST(FileWriteBehind, TheNewestChangeOfEachFileIsTheOneMade)
{
    TempDir dir;
    const QString queue = dir.filePath(QStringLiteral("cache/queue.json"));
    const QString gone = dir.filePath(QStringLiteral("cache/gone.json"));
    dir.writeFile(QStringLiteral("cache/gone.json"), "old");
    HeldSave held;
    std::atomic<int> made = 0;
    const auto counted = [&made](QByteArray bytes) {
        return [&made, bytes] {
            ++made;
            return bytes;
        };
    };

    FileWriteBehind::save(dir.filePath(QStringLiteral("first.json")), held.contents("first"));
    ASSERT_EQ(held.entered.get_future().wait_for(5s), std::future_status::ready);
    FileWriteBehind::save(queue, counted("1"));
    FileWriteBehind::save(gone, counted("never"));
    FileWriteBehind::save(queue, counted("2"));
    FileWriteBehind::remove(gone);
    FileWriteBehind::save(queue, counted("3"));
    const QString merged = dir.filePath(QStringLiteral("cache/merged.json"));
    FileWriteBehind::save(merged, counted("replaced by the merge"));
    FileWriteBehind::change(merged, [&dir] { dir.writeFile(QStringLiteral("cache/merged.json"), "merged"); });
    EXPECT_EQ(made, 0) << "nothing after the held save ran yet";
    EXPECT_EQ(dir.readFile(QStringLiteral("cache/gone.json")), "old");

    held.release.set_value();
    FileWriteBehind::settle();
    EXPECT_EQ(made, 1);
    EXPECT_EQ(dir.readFile(QStringLiteral("first.json")), "first");
    EXPECT_EQ(dir.readFile(QStringLiteral("cache/queue.json")), "3");
    EXPECT_FALSE(dir.exists(QStringLiteral("cache/gone.json")));
    EXPECT_EQ(dir.readFile(QStringLiteral("cache/merged.json")), "merged");

    // Asked once its turn is over, a file is made again.
    FileWriteBehind::save(queue, counted("4"));
    FileWriteBehind::settle();
    EXPECT_EQ(made, 2);
    EXPECT_EQ(dir.readFile(QStringLiteral("cache/queue.json")), "4");
}

// A file that cannot be made leaves the others to be made.
TEST(FileWriteBehind, AFileThatCannotBeWrittenStopsNothing)
{
    TempDir dir;
    dir.writeFile(QStringLiteral("plain"), "a file, not a folder");
    FileWriteBehind::save(dir.filePath(QStringLiteral("plain/inside.json")), [] { return QByteArray("lost"); });
    FileWriteBehind::save(dir.filePath(QStringLiteral("kept.json")), [] { return QByteArray("kept"); });
    FileWriteBehind::settle();
    EXPECT_EQ(dir.readFile(QStringLiteral("plain")), "a file, not a folder");
    EXPECT_EQ(dir.readFile(QStringLiteral("kept.json")), "kept");
}

// Saves run below the thread that asks for them, so that the disk's
// answers never wake the worker ahead of the window's thread; the asking
// thread keeps its own priority.
TEST(FileWriteBehind, SavesRunBelowTheThreadThatAsks)
{
    const auto nice = [] {
        errno = 0;
        const int value = ::getpriority(PRIO_PROCESS, id_t(::gettid()));
        return errno == 0 ? value : -100;
    };
    const int asking = nice();
    ASSERT_NE(asking, -100);
    if (asking >= 19)
        GTEST_SKIP() << "this process runs at the lowest priority already";
    TempDir dir;
    std::promise<int> worker;
    FileWriteBehind::change(dir.filePath(QStringLiteral("changed.json")), [&worker, nice] { worker.set_value(nice()); });
    EXPECT_GT(worker.get_future().get(), asking);
    FileWriteBehind::settle();
    EXPECT_EQ(nice(), asking);
}

// Under the usual umask a saved file is the user's alone, and so is one
// saved over a file an older build left readable by others.
TEST(FileWriteBehind, ASavedFileIsTheUsersAlone)
{
    const mode_t before = ::umask(022);
    TempDir dir;
    dir.writeFile(QStringLiteral("cache/older.json"), "old");
    ::chmod(QFile::encodeName(dir.filePath(QStringLiteral("cache/older.json"))).constData(), 0644);
    for (const char* name : {"cache/new.json", "cache/older.json"})
        FileWriteBehind::save(dir.filePath(QString::fromLatin1(name)), [] { return QByteArray("saved"); });
    FileWriteBehind::settle();
    for (const char* name : {"cache/new.json", "cache/older.json"}) {
        struct stat status {};
        ASSERT_EQ(::stat(QFile::encodeName(dir.filePath(QString::fromLatin1(name))).constData(), &status), 0) << name;
        EXPECT_EQ(status.st_mode & 0777, 0600u) << name;
        EXPECT_EQ(dir.readFile(QString::fromLatin1(name)), "saved");
    }
    ::umask(before);
}

}  // namespace file_write_behind_test
