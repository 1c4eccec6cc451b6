#include "store/sqlite/SqliteDatabase.h"
#include "store/sqlite/SqliteWriteTurn.h"

#include "testing/TempDir.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

namespace sqlite_write_turn_test {

constexpr int programs = 2;
constexpr int writesEach = 400;

// Adds one to a shared count and writes a row of its own, in one
// transaction each time: a write made beside another's would lose an
// addition or fail.
int writeAsProgram(const QByteArray& path, int program)
{
    try {
        SqliteDatabase db{QString::fromUtf8(path)};
        for (int n = 0; n < writesEach; ++n) {
            db.write([&](SqliteTransaction& tx) {
                SqliteQuery count = tx.query("SELECT v FROM count");
                count.next();
                const qint64 was = count.integer(0);
                tx.run("UPDATE count SET v = ?", was + 1);
                tx.run("INSERT INTO row (program, n) VALUES (?, ?)", program, n);
            });
        }
    } catch (const std::exception& error) {
        fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}

}  // namespace sqlite_write_turn_test

using namespace sqlite_write_turn_test;

// Each program's writes back to back beside the others', and one of its own
// connections held in SQLite's write lock without a turn while the others
// wait in theirs: every write commits, and none is lost.
TEST(SqliteWriteTurn, ProgramsWritingOneFileInTurnsLoseNothing)
{
    TempDir dir;
    const QByteArray path = dir.filePath("store.sqlite").toUtf8();
    {
        SqliteDatabase db{QString::fromUtf8(path)};
        db.write([](SqliteTransaction& tx) {
            tx.execute("CREATE TABLE count (v INTEGER); INSERT INTO count VALUES (0);"
                       "CREATE TABLE row (program INTEGER, n INTEGER, PRIMARY KEY (program, n))");
        });
    }
    // No connection is open across the fork: a child would take its locks
    // for its own.
    std::vector<pid_t> children;
    for (int program = 0; program < programs; ++program) {
        const pid_t child = fork();
        if (child == 0)
            _exit(writeAsProgram(path, program));
        children.push_back(child);
    }
    sqlite3* outside = nullptr;
    ASSERT_EQ(sqlite3_open(path.constData(), &outside), SQLITE_OK);
    sqlite3_busy_timeout(outside, 5000);
    ASSERT_EQ(sqlite3_exec(outside, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_EQ(sqlite3_exec(outside, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(outside);
    for (const pid_t child : children) {
        int status = -1;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a write failed";
    }
    SqliteDatabase db{QString::fromUtf8(path)};
    const auto countOf = [&](const char* sql) {
        return db.read([&](SqliteTransaction& tx) {
            SqliteQuery query = tx.query(sql);
            query.next();
            return query.integer(0);
        });
    };
    EXPECT_EQ(countOf("SELECT v FROM count"), programs * writesEach);
    EXPECT_EQ(countOf("SELECT count(*) FROM row"), programs * writesEach);
}

// Another holder of the turn (a program stopped while writing) is waited for
// up to the limit and no longer; once it lets go, the waiter has the turn.
// The lock file is this user's alone, a file left readable by others too.
TEST(SqliteWriteTurn, ATurnHeldElsewhereIsWaitedForUpToTheLimitThenHandedOver)
{
    TempDir dir;
    const QByteArray path = dir.filePath("store.sqlite").toUtf8();
    const QByteArray lockFile = path + SqliteWriteTurn::fileSuffix;
    const mode_t before = ::umask(0);
    dir.writeFile("store.sqlite-lock", {});
    ASSERT_EQ(::chmod(lockFile.constData(), 0666), 0);
    SqliteWriteTurn holder(path);
    SqliteWriteTurn waiter(path);
    ::umask(before);
    struct stat status {};
    ASSERT_EQ(::stat(lockFile.constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    ASSERT_TRUE(holder.take(std::chrono::milliseconds(0)));
    EXPECT_FALSE(waiter.take(std::chrono::milliseconds(30)));
    bool had = false;
    std::thread waiting([&] { had = waiter.take(std::chrono::minutes(1)); });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    holder.release();
    waiting.join();
    EXPECT_TRUE(had);
    EXPECT_FALSE(holder.take(std::chrono::milliseconds(0))) << "the waiter holds it";
    waiter.release();
    EXPECT_TRUE(holder.take(std::chrono::milliseconds(0)));
}
