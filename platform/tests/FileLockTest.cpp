/*
 * Takes locks on a file from two objects, two threads and two processes, and checks who gets in
 * and when. A waiting lock must respect its time-out, a killed holder must not block the next one,
 * and a folder closed to writing must still allow locking a file already there.
 */
#include "platform/files/FileLock.h"

#include "testing/TempDir.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QScopeGuard>

#include <cerrno>

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using std::chrono::milliseconds;

TEST(FileLock, ExcludesAnotherHolderUntilReleasedAndWritesNothing)
{
    TempDir dir;
    const QString path = dir.filePath(".exchange.lock");
    FileLock first(path);
    ASSERT_TRUE(first.tryLock(milliseconds(0)));

    FileLock second(path);
    const auto began = std::chrono::steady_clock::now();
    EXPECT_FALSE(second.tryLock(milliseconds(60)));
    // Only the lower bound is checked, since a busy machine may take longer than 60 ms.
    EXPECT_GE(std::chrono::steady_clock::now() - began, milliseconds(60));

    // A holder that lets go within the time-out is waited for.
    std::thread releaser([&] {
        std::this_thread::sleep_for(milliseconds(50));
        first.unlock();
    });
    EXPECT_TRUE(second.tryLock(milliseconds(5000)));
    // Joined first, so that unlock() has fully returned before `first` is looked at.
    releaser.join();
    EXPECT_FALSE(first.isLocked());
    EXPECT_EQ(QFileInfo(path).size(), 0);
}

TEST(FileLock, AHolderThatDiesLeavesNoStaleLock)
{
    TempDir dir;
    const QString path = dir.filePath(".exchange.lock");
    // Through the pipe the child tells that it has the lock; without it the parent might try
    // first. A failed attempt sends 'n', so the parent does not wait in vain.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FileLock held(path);
        const char answer = held.tryLock(milliseconds(1000)) ? 'y' : 'n';
        (void)!write(ready[1], &answer, 1);
        pause();
        _exit(0);
    }
    char answer = 0;
    ASSERT_EQ(read(ready[0], &answer, 1), 1);
    ASSERT_EQ(answer, 'y');
    FileLock mine(path);
    // Shows that the child really holds the lock, so the later success is due to its death.
    EXPECT_FALSE(mine.tryLock(milliseconds(20)));
    kill(child, SIGKILL);
    // Waits until the child has ended, since kill() only sends the signal.
    waitpid(child, nullptr, 0);
    EXPECT_TRUE(mine.tryLock(milliseconds(1000)));
    close(ready[0]);
    close(ready[1]);
}

// In a folder that takes no writes the file there is locked as it is; with
// none there, none can be made, and the lock says why.
TEST(FileLock, AFolderThatTakesNoWritesLocksItsFileOrSaysNoneCanBeMade)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes in a read-only folder anyway";
    TempDir dir;
    const QString existing = dir.filePath(".exchange.lock");
    {
        FileLock made(existing);
        ASSERT_TRUE(made.tryLock(milliseconds(0)));
    }
    const QByteArray folder = QFile::encodeName(dir.path());
    ASSERT_EQ(::chmod(folder.constData(), 0500), 0);
    // Declared after `dir` and so run before its destructor, which finds the folder writable again
    // even when an assertion ends the test early.
    const auto writable = qScopeGuard([&folder] { ::chmod(folder.constData(), 0700); });

    FileLock kept(existing);
    EXPECT_TRUE(kept.tryLock(milliseconds(0)));
    EXPECT_FALSE(kept.cannotBeMade());
    FileLock missing(dir.path() + QStringLiteral("/.other.lock"));
    EXPECT_FALSE(missing.tryLock(milliseconds(0)));
    EXPECT_TRUE(missing.cannotBeMade());
    EXPECT_EQ(missing.openError(), EACCES);
}
