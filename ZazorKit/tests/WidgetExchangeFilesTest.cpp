/*
 * Exercises the exchange folder through which the application and its widgets share one snapshot
 * file. The application activates an account, writes snapshots and erases them; the widgets append
 * actions and captures, which stay in the file until acknowledged and survive the application's
 * writes. Owner tokens tie each write to the account the file belongs to, and a lock file keeps
 * writers from overwriting one another. Further tests cover damaged files, a full disk, a
 * read-only folder and threads writing at once. Each test works in a temporary folder of its own.
 */
#include "ZazorKit/exchange/WidgetActions.h"
#include "ZazorKit/exchange/WidgetCaptures.h"
#include "ZazorKit/exchange/WidgetFiles.h"
#include "ZazorKit/exchange/WidgetSnapshot.h"
#include "ZazorKit/tests/WidgetExchangeFixture.h"
#include "ZazorKit/tasks/Calendar.h"
#include "platform/files/FileFailure.h"
#include "platform/files/FileLock.h"
#include "testing/FileSizeLimit.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QScopeGuard>
#include <QtCore/QUuid>

#include <thread>

#include <sys/stat.h>
#include <unistd.h>

using namespace exchange_fixture;

namespace widget_exchange_files_test {

using Kind = WidgetFiles::Failure::Kind;

// Runs the call and gives the kind of a WidgetFiles::Failure, or nothing if the call went through.
// Other exception types, such as FileFailure or WidgetCaptures::Failure, are not caught here and
// would fail the test, so calls that may throw those need their own handler.
template <class F> std::optional<Kind> failureOf(F&& call)
{
    try {
        call();
    } catch (const WidgetFiles::Failure& failure) {
        return failure.kind();
    }
    return std::nullopt;
}

// A folder whose snapshot is bound to owner T1 (as activation would leave it).
struct Exchange {
    // Declared before folder, whose initialiser calls dir.path(); members are initialised in order
    // of declaration.
    TempDir dir;
    std::optional<QString> folder = dir.path();

    Exchange()
    {
        // Saved directly, because write refuses a snapshot with an owner when the folder holds no
        // file yet. This also takes no lock, so no lock file exists after construction, which the
        // read-only test relies on.
        WidgetSnapshot s = ownedSnapshot();
        WidgetFiles::save(s, *folder);
    }
    // The raw file, for tests that must show a refused or repeated write changed nothing, not even
    // the formatting.
    QByteArray bytes() const { return dir.readFile(WidgetFiles::snapshotFileName); }
    // Needs a readable snapshot: read gives nothing for a missing or damaged file, and the result
    // is dereferenced unchecked.
    WidgetSnapshot stored() const { return *WidgetSnapshot::read(folder); }
};

// A well-formed capture with a new id on each call but a fixed itemId. The store tells captures
// apart by id, so calling this repeatedly yields separate records, while passing the same object
// twice is a repeat.
WidgetCapture capture(const QString& ownerId = "T1", const QString& spaceId = "s1")
{
    WidgetCapture c;
    c.id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    c.itemId = QStringLiteral("65a1b2c3d4e5f60718293a4b");
    c.ownerId = ownerId;
    c.spaceId = spaceId;
    c.title = QStringLiteral("Buy milk");
    c.at = at(10, 9);
    return c;
}

}  // namespace widget_exchange_files_test
using namespace widget_exchange_files_test;

TEST(WidgetExchangeFiles, NoFolderMeansUnavailableOrNothing)
{
    const std::optional<QString> none;
    // Without a folder, reading and erasing pass quietly and the pending list is empty; calls that
    // would have to store something fail, so the caller learns that nothing was kept.
    EXPECT_EQ(WidgetSnapshot::read(none), std::nullopt);
    EXPECT_EQ(failureOf([&] { WidgetSnapshot::empty().write(none); }), Kind::unavailable);
    EXPECT_EQ(failureOf([&] { WidgetSnapshot::activate("u1", none); }), Kind::unavailable);
    EXPECT_TRUE(WidgetActions::pending(none).isEmpty());
    WidgetSnapshot::erase(none);
}

TEST(WidgetExchangeFiles, WriteChecksTheOwnerAndKeepsWidgetData)
{
    Exchange ex;
    WidgetActions::append(WidgetAction(WidgetAction::Kind::complete, "b", at(10, 9), "T1", 1), ex.folder);
    WidgetCaptures::append(capture(), ex.folder);

    // Built without the action and capture appended above, as an application would that has not
    // seen them yet. write has to carry both over from the file.
    WidgetSnapshot fresh = ownedSnapshot();
    fresh.createdAt = at(10, 10);
    fresh.write(ex.folder);
    const WidgetSnapshot stored = ex.stored();
    EXPECT_EQ(stored.actions->size(), 1);
    // The fixture has two open tasks; with "b" completed one is left.
    EXPECT_EQ(stored.captures->size(), 1);
    // The pending completion stays applied.
    EXPECT_EQ(stored.open.size(), 1);
    EXPECT_EQ(stored.doneToday.first().id, QStringLiteral("b"));

    const QByteArray before = ex.bytes();
    fresh.ownerId = "T2";
    EXPECT_EQ(failureOf([&] { fresh.write(ex.folder); }), Kind::staleOwner);
    EXPECT_EQ(ex.bytes(), before);

    TempDir emptyFolder;
    // A snapshot that names an owner needs a file bound to that owner, so an empty folder refuses
    // it. With the owner cleared, the same snapshot may create the file.
    EXPECT_EQ(failureOf([&] { fresh.write(emptyFolder.path()); }), Kind::staleOwner);
    fresh.ownerId.reset();
    fresh.write(emptyFolder.path());
    EXPECT_FALSE(WidgetSnapshot::read(emptyFolder.path())->actions.has_value());
}

// Under the usual umask every file of the exchange folder is the user's
// alone: the snapshot, and what the lock and the widgets' writes leave.
TEST(WidgetExchangeFiles, EveryFileOfTheFolderIsTheUsersAlone)
{
    // With this mask a file created with the common mode 0666 would end up as 0644, readable by
    // others; 0600 therefore has to come from the code that creates the files. The mask belongs to
    // the whole process, so the old one is put back at the end.
    const mode_t before = ::umask(022);
    {
        Exchange ex;
        WidgetActions::append(WidgetAction(WidgetAction::Kind::complete, "b", at(10, 9), "T1", 1), ex.folder);
        WidgetCaptures::append(capture(), ex.folder);
        // QDir leaves out names that start with a dot unless Hidden is given, and such a file must
        // pass the check as well.
        const QFileInfoList files = QDir(*ex.folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
        ASSERT_FALSE(files.isEmpty());
        for (const QFileInfo& file : files) {
            struct stat status {};
            ASSERT_EQ(::stat(QFile::encodeName(file.absoluteFilePath()).constData(), &status), 0);
            // The mask drops the file type bits that st_mode also carries.
            EXPECT_EQ(status.st_mode & 0777, 0600u) << file.fileName().toStdString();
        }
    }
    ::umask(before);
}

TEST(WidgetExchangeFiles, ActivateBindsOnceAndEraseRemovesBothFiles)
{
    TempDir dir;
    const QString token = WidgetSnapshot::activate("u1", dir.path());
    // A UUID without braces: 32 hexadecimal digits and 4 hyphens.
    EXPECT_EQ(token.size(), 36);
    EXPECT_EQ(token, token.toUpper());
    // Activating the same account again must return the same token. A new one would make the
    // widgets' next appends stale, since they carry the token they know.
    EXPECT_EQ(WidgetSnapshot::activate("u1", dir.path()), token);
    const QString other = WidgetSnapshot::activate("u2", dir.path());
    EXPECT_NE(other, token);
    EXPECT_EQ(WidgetSnapshot::read(dir.path())->accountId, QStringLiteral("u2"));

    // The older separate actions file is placed by hand, so that erase has it to remove next to
    // the snapshot.
    dir.writeFile(WidgetFiles::legacyActionsFileName, "[]");
    WidgetSnapshot::erase(dir.path());
    EXPECT_FALSE(dir.exists(WidgetFiles::snapshotFileName));
    EXPECT_FALSE(dir.exists(WidgetFiles::legacyActionsFileName));
}

// Names of the files set aside. The part between the prefix and ".json" is left open, so several
// copies would all be found.
QStringList damagedCopies(const TempDir& dir)
{
    return QDir(dir.path()).entryList({WidgetFiles::damagedFilePrefix + QStringLiteral("*.json")});
}

TEST(WidgetExchangeFiles, ADamagedFileIsSetAsideByTheApplicationsWrites)
{
    TempDir dir;
    dir.writeFile(WidgetFiles::snapshotFileName, "{not json");
    // Reading treats damage like a missing file and leaves it where it is; it is the application's
    // next write that moves it.
    EXPECT_EQ(WidgetSnapshot::read(dir.path()), std::nullopt);
    EXPECT_TRUE(WidgetActions::pending(dir.path()).isEmpty());
    // The widgets' own writes cannot repair it.
    EXPECT_ANY_THROW(WidgetActions::append(WidgetAction(WidgetAction::Kind::complete, "a", at(10, 9)), dir.path()));

    const QString token = WidgetSnapshot::activate("u1", dir.path());
    EXPECT_EQ(WidgetSnapshot::read(dir.path())->ownerId, token);
    const QStringList aside = damagedCopies(dir);
    ASSERT_EQ(aside.size(), 1);
    // The copy keeps the damaged bytes unchanged.
    EXPECT_EQ(dir.readFile(aside.first()), QByteArray("{not json"));

    // Erasing also takes the copies set aside, so none of the account's old content stays in the
    // folder.
    WidgetSnapshot::erase(dir.path());
    EXPECT_FALSE(dir.exists(WidgetFiles::snapshotFileName));
    EXPECT_TRUE(damagedCopies(dir).isEmpty());
}

// The application's write under its token over a damaged file writes the
// snapshot as a fresh file bound to its account and token; a file that is
// missing, even with a damaged copy beside it, is still refused.
TEST(WidgetExchangeFiles, TheApplicationsWriteTakesThePlaceOfADamagedFile)
{
    TempDir dir;
    WidgetSnapshot built = ownedSnapshot();
    // Put into the snapshot on purpose: write must not take captures from its argument, and with
    // the old file unreadable there are none to carry over.
    built.captures = QList<WidgetCapture>{capture()};
    dir.writeFile(WidgetFiles::snapshotFileName, "\x93\x07garbage\xff");
    built.write(dir.path());
    const WidgetSnapshot stored = *WidgetSnapshot::read(dir.path());
    EXPECT_EQ(stored.ownerId, QStringLiteral("T1"));
    EXPECT_EQ(stored.accountId, QStringLiteral("u1"));
    EXPECT_EQ(stored.open.size(), 2);
    EXPECT_FALSE(stored.captures.has_value()) << "the widgets' records are the file's, not the snapshot's";
    EXPECT_EQ(damagedCopies(dir).size(), 1);

    // Leaves the damaged copy alone in the folder. It does not count as a damaged snapshot, so the
    // write is refused as it would be in an empty folder.
    ASSERT_TRUE(QFile::remove(dir.filePath(WidgetFiles::snapshotFileName)));
    EXPECT_EQ(failureOf([&] { built.write(dir.path()); }), Kind::staleOwner);
    EXPECT_FALSE(dir.exists(WidgetFiles::snapshotFileName));
}

// On a disk that takes no new file the damaged file stays where it was, so
// that the next write can still take its place.
TEST(WidgetExchangeFiles, ADamagedFileNoWriteCanReplaceStaysInPlace)
{
    TempDir dir;
    dir.writeFile(WidgetFiles::snapshotFileName, "{not json");
    {
        // Holds for this block only. It has to end before the last write of the test, which must
        // succeed.
        const FileSizeLimit full(0);
        EXPECT_ANY_THROW(ownedSnapshot().write(dir.path()));
        EXPECT_ANY_THROW(WidgetSnapshot::activate("u1", dir.path()));
    }
    // The file may be moved aside only once its replacement can be written. Moved earlier, it
    // would leave the folder without a snapshot, and the next write under T1 would be refused as
    // stale.
    EXPECT_EQ(dir.readFile(WidgetFiles::snapshotFileName), QByteArray("{not json"));
    EXPECT_TRUE(damagedCopies(dir).isEmpty());
    ownedSnapshot().write(dir.path());
    EXPECT_EQ(WidgetSnapshot::read(dir.path())->ownerId, QStringLiteral("T1"));
}

// Another process may rewrite the file between two reads of ours; each read
// gives what the file holds then: another content of the same length,
// damage, the earlier bytes back, no file.
TEST(WidgetExchangeFiles, EveryReadSeesTheFileAsItIsNow)
{
    Exchange ex;
    const QByteArray original = ex.bytes();
    QByteArray renamed = original;
    renamed.replace("\"Task a\"", "\"Task z\"");
    // Equal length matters: a reader that judged by size whether the file had changed would go on
    // returning the old title. The second check makes sure the replacement found its text at all.
    ASSERT_EQ(renamed.size(), original.size());
    ASSERT_NE(renamed, original);
    EXPECT_EQ(ex.stored().open.first().title, QStringLiteral("Task a"));

    ex.dir.writeFile(WidgetFiles::snapshotFileName, renamed);
    EXPECT_EQ(ex.stored().open.first().title, QStringLiteral("Task z"));
    ex.dir.writeFile(WidgetFiles::snapshotFileName, "{not json");
    // load reports the damage as an exception, while read turns the same file into no snapshot.
    EXPECT_ANY_THROW(WidgetFiles::load(*ex.folder));
    EXPECT_EQ(WidgetSnapshot::read(ex.folder), std::nullopt);
    ex.dir.writeFile(WidgetFiles::snapshotFileName, original);
    EXPECT_EQ(ex.stored(), ownedSnapshot());
    ASSERT_TRUE(QFile::remove(QDir(*ex.folder).filePath(WidgetFiles::snapshotFileName)));
    EXPECT_EQ(WidgetSnapshot::read(ex.folder), std::nullopt);
}

TEST(WidgetExchangeFiles, ActionStore)
{
    Exchange ex;
    const WidgetAction complete(WidgetAction::Kind::complete, "a", at(10, 9), "T1", 1);
    WidgetActions::append(complete, ex.folder);
    const QByteArray once = ex.bytes();
    WidgetActions::append(complete, ex.folder);
    // Appending an action that is already stored leaves the file byte for byte the same, so a
    // widget may repeat a tap or retry without harm.
    EXPECT_EQ(ex.bytes(), once);

    // Owners must match exactly: absent and present differ.
    EXPECT_EQ(failureOf([&] { WidgetActions::append(WidgetAction(WidgetAction::Kind::complete, "b", at(10, 9)), ex.folder); }),
              Kind::staleOwner);

    // A newer mark replaces an unstaged one; a staged one blocks it.
    const WidgetAction markA = WidgetAction::markHabit("h1", "done", "2026-03-10", at(10, 9), "T1");
    // Same habit and day as the first mark, but another value and a later time; that makes it a
    // replacement and not a second record.
    const WidgetAction markB = WidgetAction::markHabit("h1", "skip", "2026-03-10", at(10, 9, 5), "T1");
    WidgetActions::append(markA, ex.folder);
    WidgetActions::append(markB, ex.folder);
    QList<WidgetAction> pending = WidgetActions::pending(ex.folder);
    // The completion of "a" and one mark: the second mark took the first one's place, or there
    // would be three.
    ASSERT_EQ(pending.size(), 2);
    EXPECT_EQ(pending.last().value, QStringLiteral("skip"));
    // A pending mark also shows in the stored habit at once, before it has been acknowledged.
    EXPECT_EQ(ex.stored().habits->first().today, QStringLiteral("skip"));

    WidgetActions::markStaged(markB, ex.folder);
    WidgetActions::append(markA, ex.folder);
    pending = WidgetActions::pending(ex.folder);
    EXPECT_EQ(pending.last().value, QStringLiteral("skip"));
    EXPECT_EQ(pending.last().staged, true);

    // Acknowledging a mark needs the same value; item actions go by identifier.
    WidgetActions::acknowledge({markA, complete}, ex.folder);
    EXPECT_EQ(WidgetActions::pending(ex.folder).size(), 1);
    WidgetActions::acknowledge({markB}, ex.folder);
    EXPECT_TRUE(WidgetActions::pending(ex.folder).isEmpty());
}

TEST(WidgetExchangeFiles, CaptureStore)
{
    Exchange ex;
    using CaptureKind = WidgetCaptures::Failure::Kind;
    // Like failureOf, but for the failures of the capture store, which are a type of their own.
    // Nothing means that the capture was accepted.
    auto captureFailure = [&](const WidgetCapture& c, int limit = WidgetCapture::maxTitleLength) -> std::optional<CaptureKind> {
        try {
            WidgetCaptures::append(c, ex.folder, limit);
        } catch (const WidgetCaptures::Failure& f) {
            return f.kind();
        }
        return std::nullopt;
    };
    EXPECT_EQ(captureFailure(capture("T2")), CaptureKind::staleOwner);
    // The owner matches here, but the space is not the one the snapshot names; both must agree.
    EXPECT_EQ(captureFailure(capture("T1", "s2")), CaptureKind::staleOwner);
    WidgetCapture bad = capture();
    // The letter x is no hexadecimal digit; the length stays 24, so the character alone makes the
    // identifier invalid.
    bad.itemId[5] = u'x';
    EXPECT_EQ(captureFailure(bad), CaptureKind::invalidText);
    // A signed-in owner's title holds 500 code units, the guest's 300 (what
    // the guest workspace keeps of a title).
    for (const bool guest : {false, true}) {
        SCOPED_TRACE(guest ? "guest" : "account");
        const int limit = WidgetCapture::titleLimit(guest);
        EXPECT_EQ(limit, guest ? 300 : 500);
        bad = capture();
        bad.title = QString(limit + 1, u'a');
        EXPECT_EQ(captureFailure(bad, limit), CaptureKind::invalidText);
        EXPECT_FALSE(WidgetCaptures::isWellFormed(bad, limit));
        // Takes the title from limit + 1 to exactly limit, the longest that is accepted.
        bad.title.chop(1);
        EXPECT_TRUE(WidgetCaptures::isWellFormed(bad, limit));
    }

    QList<WidgetCapture> stored;
    for (int i = 0; i < WidgetCaptures::maxStored; ++i) {
        stored << capture();
        EXPECT_EQ(captureFailure(stored.last()), std::nullopt);
    }
    // A full store refuses the new capture instead of dropping an old one. Repeating a stored one
    // still succeeds, so a retry is not mistaken for a new record.
    EXPECT_EQ(captureFailure(capture()), CaptureKind::full);
    EXPECT_EQ(captureFailure(stored.first()), std::nullopt);  // already stored: no change

    // A capture of another owner leaves the store as it is; the next one is found and removed,
    // freeing one place.
    WidgetCaptures::acknowledge(capture("T2"), ex.folder);
    EXPECT_EQ(ex.stored().captures->size(), WidgetCaptures::maxStored);
    WidgetCaptures::acknowledge(stored.first(), ex.folder);
    EXPECT_EQ(ex.stored().captures->size(), WidgetCaptures::maxStored - 1);
}

TEST(WidgetExchangeFiles, ConcurrentWritersLoseNoAction)
{
    Exchange ex;
    constexpr int perThread = 20;
    // The prefix keeps the identifiers of the two threads apart, x0 to x19 and y0 to y19, so no
    // append is taken for a repeat of another.
    auto appender = [&](const QString& prefix) {
        for (int i = 0; i < perThread; ++i)
            WidgetActions::append(WidgetAction(WidgetAction::Kind::complete, prefix + QString::number(i), at(10, 9), "T1", 1),
                                  ex.folder);
    };
    auto rewriter = [&] {
        for (int i = 0; i < perThread; ++i) {
            WidgetSnapshot s = ownedSnapshot();
            // Moves the time by a second on each round, so that the rewrites differ while the
            // appends go on between them.
            s.createdAt = at(10, 8).addSecs(i);
            s.write(ex.folder);
        }
    };
    std::thread first(appender, QStringLiteral("x"));
    std::thread second(appender, QStringLiteral("y"));
    std::thread third(rewriter);
    first.join();
    second.join();
    third.join();
    // All 40 must be there. If write read the file before taking the lock, an append landing in
    // between would be overwritten and the count would fall short.
    EXPECT_EQ(WidgetActions::pending(ex.folder).size(), 2 * perThread);
}

TEST(WidgetExchangeFiles, ALockHeldElsewhereIsWaitedForThenUnavailable)
{
    Exchange ex;
    const QByteArray before = ex.bytes();
    // A second lock object on the same lock file plays the other process. It is taken without
    // waiting, since nobody else can hold it yet.
    FileLock other(QDir(*ex.folder).filePath(WidgetFiles::lockFileName));
    ASSERT_TRUE(other.tryLock(std::chrono::milliseconds(0)));

    bool ran = false;
    const auto write = [&] {
        WidgetFiles::lockAndRun(
            ex.folder,
            [&](const QString& granted) {
                ran = true;
                // Would replace the stored snapshot with an empty one, so the comparison of bytes
                // below would show it if the callback ran without the lock.
                WidgetFiles::save(WidgetSnapshot::empty(), granted);
            },
            std::chrono::milliseconds(50));
    };
    EXPECT_EQ(failureOf(write), Kind::unavailable);
    EXPECT_FALSE(ran);
    EXPECT_EQ(ex.bytes(), before);

    // A holder that lets go within the time-out is waited for.
    std::thread holder([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        other.unlock();
    });
    const std::optional<Kind> waited = failureOf([&] {
        WidgetActions::append(WidgetAction(WidgetAction::Kind::complete, "a", at(10, 9), "T1", 1), ex.folder);
    });
    // Joined before other goes out of scope, because the thread unlocks it by reference;
    // destroying a thread that is still joinable would also end the program.
    holder.join();
    EXPECT_EQ(waited, std::nullopt);
    EXPECT_EQ(WidgetActions::pending(ex.folder).size(), 1);
}

// A folder that takes no writes, where no lock file was ever made, is read
// as it is; a write there fails as a read-only folder and changes nothing.
TEST(WidgetExchangeFiles, AFolderThatTakesNoWritesStillReads)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes in a read-only folder anyway";
    Exchange ex;
    const QByteArray before = ex.bytes();
    ASSERT_FALSE(ex.dir.exists(WidgetFiles::lockFileName));
    const QByteArray folder = QFile::encodeName(*ex.folder);
    // Read and search rights without write: existing files can be opened, but no entry can be
    // created, neither a lock file nor a new snapshot.
    ASSERT_EQ(::chmod(folder.constData(), 0500), 0);
    // Declared after ex, so it runs before ex is destroyed and the temporary folder can be emptied
    // again, even if a check returns early.
    const auto writable = qScopeGuard([&folder] { ::chmod(folder.constData(), 0700); });

    EXPECT_EQ(WidgetSnapshot::read(ex.folder), ownedSnapshot());
    // coordinate gets by without the lock file here, so a reader that goes through it works in
    // such a folder just as a plain read does.
    EXPECT_EQ(WidgetFiles::coordinate<std::optional<WidgetSnapshot>>(
                  ex.folder, [](const QString& granted) { return WidgetFiles::load(granted); }),
              ownedSnapshot());
    // Caught by hand because the refusal is a FileFailure, which failureOf lets pass. Its kind
    // tells a read-only folder from a lock that was not released in time.
    std::optional<FileFailure::Kind> refused;
    try {
        WidgetCaptures::append(capture(), ex.folder);
    } catch (const FileFailure& failure) {
        refused = failure.kind();
    }
    EXPECT_EQ(refused, FileFailure::Kind::readOnly);
    EXPECT_EQ(ex.bytes(), before);
    EXPECT_FALSE(ex.dir.exists(WidgetFiles::lockFileName));
}

TEST(WidgetExchangeFiles, CaptureFromTypedText)
{
    const Calendar utc = Calendar::utc();
    using CaptureKind = WidgetCaptures::Failure::Kind;
    auto failure = [&](const QString& text, int limit = WidgetCapture::maxTitleLength) -> std::optional<CaptureKind> {
        try {
            WidgetCapture::fromText(text, "T1", "s1", at(10, 9), utc, limit);
        } catch (const WidgetCaptures::Failure& f) {
            return f.kind();
        }
        return std::nullopt;
    };
    // Nothing is left after trimming, and an empty title is no capture.
    EXPECT_EQ(failure(" \n\t "), CaptureKind::invalidText);
    // Counted in UTF-16 code units after trimming, up to the owner's limit.
    for (const bool guest : {false, true}) {
        SCOPED_TRACE(guest ? "guest" : "account");
        const int limit = WidgetCapture::titleLimit(guest);
        // Two units too long as typed, but the space and the line break are trimmed before the
        // title is measured.
        EXPECT_EQ(failure(QStringLiteral(" ") + QString(limit, u'a') + QStringLiteral("\n"), limit), std::nullopt);
        // The emoji lies outside the basic plane and takes two code units: for a guest 299 + 2 =
        // 301, one over 300, although a reader would count just 300 characters.
        EXPECT_EQ(failure(QString(limit - 1, u'a') + QString::fromUcs4(U"\U0001F600"), limit), CaptureKind::invalidText);
    }
    EXPECT_EQ(failure(QString(500, u'a')), std::nullopt) << "a signed-in owner's limit by default";

    const WidgetCapture c = WidgetCapture::fromText("  Buy milk  ", "T1", "s1", at(10, 9), utc);
    EXPECT_EQ(c.title, QStringLiteral("Buy milk"));
    // The identifiers are made by fromText itself: 24 characters for the item, in the length the
    // store expects, and a UUID of 36 for the capture.
    EXPECT_EQ(c.itemId.size(), 24);
    EXPECT_EQ(c.id.size(), 36);
    EXPECT_EQ(c.at, at(10, 9));
    const QJsonObject json = c.toJson().toObject();
    // The text names no date or repeat, and the keys are then left out instead of being written as
    // null. Reading this JSON back still has to give an equal capture.
    EXPECT_FALSE(json.contains("dueAt"));
    EXPECT_FALSE(json.contains("recurrence"));
    EXPECT_EQ(WidgetCapture::fromJson(json), c);
}
