/*
 * Checks the file in which automatic records wait until the app picks them up. A test publishes an
 * owner with settings, records events into the folder, reads the pending entries back and
 * acknowledges them; recording depends on publish() having run first, and the outcomes before that
 * are checked too. Much of the work is about not losing records: unchanged files stay untouched,
 * unreadable content is set aside, and a lock keeps threads and processes apart. For the process
 * tests this program starts itself again with a filter and passes the task through environment
 * variables.
 */
#include "ZazorKit/finance/FinanceAutoStore.h"
#include "api/finance/FinanceDateForm.h"

#include "testing/TempDir.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QLockFile>
#include <QtCore/QProcess>
#include <QtCore/QThread>

#include <gtest/gtest.h>

namespace finance_auto_store_tests {

using Components::Schemas::FinanceSource;
using FinanceAutoRecord::Config;
using FinanceAutoStore::Outcome;
using FinanceNotification::Kind;

const QDateTime at = QDateTime::fromSecsSinceEpoch(1800000123, Qt::UTC);

// "card" accepts any source, while "wallet" accepts just wallet events. A bank push with the
// digits 5555 is therefore the way to provoke a refusal in the tests below.
Config config()
{
    return {"KZT", std::nullopt,
            {{"card", "Kaspi Gold", QStringLiteral("kz-kaspi"), {"KZT"}, {"4242"}, false, std::nullopt},
             {"wallet", "Wallet", std::nullopt, {"KZT"}, {"5555"}, false, QStringLiteral("wallet")}}};
}

// The defaults describe one and the same purchase. Two calls that differ in source alone thus look
// like one payment reported twice, which is what the review test relies on.
FinanceAutoRecord::Event purchase(FinanceSource source, std::optional<QString> last4 = QStringLiteral("4242"),
                                  const char* amount = "150000", QDateTime when = at)
{
    return {source, {Kind::purchase, QString::fromLatin1(amount), "KZT", "Magnum", last4, std::nullopt}, std::nullopt,
            when};
}

Outcome::Kind kindOf(const Outcome& outcome)
{
    return outcome.kind;
}

// GoogleTest builds a new fixture for each test, so the tests do not see one another's files.
class FinanceAutoStoreTest : public ::testing::Test {
protected:
    TempDir dir;
    // Set from dir, so it has to stay declared after it: members are initialised in the order of
    // declaration. It is optional because the store also accepts having no folder.
    std::optional<QString> folder = dir.path();

    QString file() const { return dir.filePath(FinanceAutoStore::fileName); }
    // The fixed date passed here is the time of writing, which ends up as createdAt. The payment's
    // own date travels inside the event and may differ.
    Outcome record(const FinanceAutoRecord::Event& event, const QString& id)
    {
        return FinanceAutoStore::record(event, id, at, folder);
    }
};

TEST_F(FinanceAutoStoreTest, NoFolderNoFileAndTheStatesBeforeRecording)
{
    // The outcomes are checked in the order in which a setup passes through them: no folder, no
    // file, recording switched off, no settings.
    EXPECT_EQ(kindOf(FinanceAutoStore::record(purchase(FinanceSource::bankPush), "e1", at, std::nullopt)),
              Outcome::Kind::failed);
    EXPECT_EQ(FinanceAutoStore::read(std::nullopt), std::nullopt);
    // The folder exists but nobody has published yet, and a missing file means signed out.
    EXPECT_EQ(kindOf(record(purchase(FinanceSource::bankPush), "e1")), Outcome::Kind::signedOut);
    EXPECT_TRUE(FinanceAutoStore::pending("u1", folder).isEmpty());

    FinanceAutoStore::publish("u1", "kk", false, config(), folder);
    // The settings would allow this record, so the switch alone is what stops it.
    EXPECT_EQ(kindOf(record(purchase(FinanceSource::bankPush), "e1")), Outcome::Kind::disabled);
    // Publishing without settings means "leave them as they are", not "clear them", as long as the
    // owner stays the same.
    FinanceAutoStore::publish("u1", "kk", true, std::nullopt, folder);
    EXPECT_EQ(FinanceAutoStore::read(folder)->config, config());  // kept for the same owner
    FinanceAutoStore::publish("u2", "kk", true, std::nullopt, folder);
    EXPECT_EQ(FinanceAutoStore::read(folder)->config, std::nullopt);  // dropped for another
    // The new owner has recording switched on but no settings, which is reported like having no
    // accounts.
    EXPECT_EQ(kindOf(record(purchase(FinanceSource::bankPush), "e1")), Outcome::Kind::noAccounts);

    // The file is the owner's alone.
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                            | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    EXPECT_FALSE(QFileInfo(file()).permissions() & others);
    EXPECT_TRUE(QFileInfo(file()).permissions() & QFileDevice::WriteOwner);

    // Erasing can be repeated, and erasing without a folder does nothing, so callers need not
    // check first.
    FinanceAutoStore::erase(folder);
    EXPECT_FALSE(QFileInfo::exists(file()));
    FinanceAutoStore::erase(folder);
    FinanceAutoStore::erase(std::nullopt);
}

TEST_F(FinanceAutoStoreTest, RecordsPendsAndAcknowledges)
{
    FinanceAutoStore::publish("u1", "ru", true, config(), folder);
    const Outcome first = record(purchase(FinanceSource::bankPush), "e1");
    ASSERT_EQ(first.kind, Outcome::Kind::recorded);
    EXPECT_EQ(first.record->accountId, "card");
    const QByteArray before = dir.readFile(FinanceAutoStore::fileName);
    // The id makes a repeated delivery harmless: the second call changes nothing, and the bytes
    // compared below show that the file was not even rewritten with other content.
    EXPECT_EQ(kindOf(record(purchase(FinanceSource::bankPush), "e1")), Outcome::Kind::duplicate);
    EXPECT_EQ(dir.readFile(FinanceAutoStore::fileName), before);

    // The same source twice under another id is queued as it is.
    EXPECT_EQ(kindOf(record(purchase(FinanceSource::bankPush), "e3")), Outcome::Kind::recorded);
    // The same purchase through the wallet while the first waits: review.
    const Outcome wallet = record(purchase(FinanceSource::wallet, "4242", "150000", at.addSecs(120)), "e2");
    EXPECT_EQ(wallet.kind, Outcome::Kind::review);
    EXPECT_TRUE(wallet.record->needsReview);
    // The account takes only its own source.
    EXPECT_EQ(kindOf(record(purchase(FinanceSource::bankPush, "5555"), "e4")), Outcome::Kind::otherSource);

    const QList<FinanceOutbox::Entry> entries = FinanceAutoStore::pending("u1", folder);
    // Entries keep the order in which they were recorded: e1, e3, e2. The refused e4 left no
    // trace.
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0].id, "e1");
    EXPECT_EQ(entries[0].createdAt, at);
    EXPECT_EQ(entries[0].draft.at, at);
    EXPECT_EQ(entries[0].source, FinanceSource::bankPush);
    EXPECT_EQ(entries[0].sourceKey, "auto:expense:KZT:150000:3000000:4242:card");
    EXPECT_EQ(entries[0].needsReview, false);
    EXPECT_EQ(entries[1].needsReview, false);
    EXPECT_EQ(entries[2].needsReview, true);
    // Dates in the file are seconds since 1970.
    EXPECT_TRUE(before.contains("\"createdAt\":1800000123"));
    // The caller names the owner it expects, and entries of someone else are not handed out.
    EXPECT_TRUE(FinanceAutoStore::pending("u2", folder).isEmpty());

    // An acknowledgement under the wrong owner removes nothing, even though the ids exist.
    FinanceAutoStore::acknowledge({"e1", "e3"}, "u2", folder);
    EXPECT_EQ(FinanceAutoStore::pending("u1", folder).size(), 3);
    // Ids that are not in the queue are skipped and do not stop the others from being removed.
    FinanceAutoStore::acknowledge({"e1", "e3", "nothing"}, "u1", folder);
    const QList<FinanceOutbox::Entry> left = FinanceAutoStore::pending("u1", folder);
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left[0].id, "e2");
    // With nothing to remove the content stays the same to the byte.
    const QByteArray after = dir.readFile(FinanceAutoStore::fileName);
    FinanceAutoStore::acknowledge({"nothing"}, "u1", folder);
    EXPECT_EQ(dir.readFile(FinanceAutoStore::fileName), after);

    // Another owner starts with nothing pending.
    FinanceAutoStore::publish("u2", "ru", true, config(), folder);
    EXPECT_TRUE(FinanceAutoStore::pending("u2", folder).isEmpty());
}

TEST_F(FinanceAutoStoreTest, PublishWritesOnlyChanges)
{
    FinanceAutoStore::publish("u1", "en", true, config(), folder);
    // The same state written in another layout: a publish that wrote would
    // make it compact again.
    const QByteArray spaced = QJsonDocument::fromJson(dir.readFile(FinanceAutoStore::fileName)).toJson();
    dir.writeFile(FinanceAutoStore::fileName, spaced);
    FinanceAutoStore::publish("u1", "en", true, config(), folder);
    // No settings means keep the stored ones, so this call also amounts to no change.
    FinanceAutoStore::publish("u1", "en", true, std::nullopt, folder);
    EXPECT_EQ(dir.readFile(FinanceAutoStore::fileName), spaced);
    // A new locale is a real change. The file is written again, and the missing line breaks below
    // show that it is compact.
    FinanceAutoStore::publish("u1", "kk", true, std::nullopt, folder);
    EXPECT_EQ(FinanceAutoStore::read(folder)->locale, "kk");
    EXPECT_FALSE(dir.readFile(FinanceAutoStore::fileName).contains('\n'));
}

TEST_F(FinanceAutoStoreTest, FullBeforeWritingButAfterDeciding)
{
    FinanceAutoStore::publish("u1", "ru", true, config(), folder);
    // The dates lie 1000 seconds apart and the ids differ, so each record is plainly its own
    // payment and the queue fills to the limit.
    for (int i = 0; i < FinanceAutoStore::limit; ++i)
        ASSERT_EQ(kindOf(record(purchase(FinanceSource::bankPush, "4242", "1", at.addSecs(i * 1000)),
                                QStringLiteral("e%1").arg(i))),
                  Outcome::Kind::recorded);
    EXPECT_EQ(kindOf(record(purchase(FinanceSource::bankPush), "more")), Outcome::Kind::full);
    // The queue is still full, yet the answer is about the source. The decision comes first, so an
    // event that would be refused anyway does not report a full queue.
    EXPECT_EQ(kindOf(record(purchase(FinanceSource::bankPush, "5555"), "more")), Outcome::Kind::otherSource);
}

TEST_F(FinanceAutoStoreTest, AnUnreadableFileIsSetAsideWhenRepaired)
{
    // Three kinds of damage: text that is not JSON, a missing "pending" list, and a flag of the
    // wrong type.
    for (const QByteArray& bad : {QByteArray("{not json"), QByteArray(R"({"ownerId":"u1","locale":"ru","enabled":true})"),
                                  QByteArray(R"({"ownerId":"u1","locale":"ru","enabled":"yes","pending":[]})")}) {
        dir.writeFile(FinanceAutoStore::fileName, bad);
        EXPECT_EQ(FinanceAutoStore::read(folder), std::nullopt);
        EXPECT_TRUE(FinanceAutoStore::pending("u1", folder).isEmpty());
        // Told apart from a missing file, which is a signed-out computer.
        EXPECT_EQ(kindOf(record(purchase(FinanceSource::bankPush), "e1")), Outcome::Kind::unreadable);
        EXPECT_TRUE(FinanceAutoStore::unreadable(folder));
        // Acknowledging must leave the damaged bytes alone, because they may still hold records
        // worth recovering.
        FinanceAutoStore::acknowledge({"e1"}, "u1", folder);
        EXPECT_EQ(dir.readFile(FinanceAutoStore::fileName), bad);
    }
    // Publishing is what repairs the file. The old content is moved to a file of its own before
    // the new state takes its place.
    FinanceAutoStore::publish("u1", "ru", true, config(), folder);
    EXPECT_EQ(FinanceAutoStore::read(folder)->ownerId, "u1");
    const QStringList setAside = QDir(dir.path()).entryList({FinanceAutoStore::setAsidePrefix + "*"}, QDir::Files);
    // The test itself overwrote the first two damaged contents, so just the third was there for
    // publish() to set aside, and it is kept byte for byte.
    ASSERT_EQ(setAside.size(), 1);
    EXPECT_EQ(dir.readFile(setAside.first()), R"({"ownerId":"u1","locale":"ru","enabled":"yes","pending":[]})");
}

// One waiting record that does not read (here a date beyond what the
// readers take, as an older writer let through) is kept aside; the records
// beside it still reach the finance screen, and every later write keeps it.
TEST_F(FinanceAutoStoreTest, OneUnreadableRecordIsKeptAsideAndTheOthersStillArrive)
{
    FinanceAutoStore::publish("u1", "ru", true, config(), folder);
    ASSERT_EQ(kindOf(record(purchase(FinanceSource::bankPush), "e1")), Outcome::Kind::recorded);
    ASSERT_EQ(kindOf(record(purchase(FinanceSource::bankPush, "4242", "2", at.addSecs(5000)), "e2")),
              Outcome::Kind::recorded);
    // The store would not write such a date itself, so the test edits the JSON by hand. Qt's JSON
    // values are copies, which is why the changed record is put back into the array and the array
    // back into the state.
    QJsonObject state = QJsonDocument::fromJson(dir.readFile(FinanceAutoStore::fileName)).object();
    QJsonArray pending = state.value("pending").toArray();
    QJsonObject far = pending.at(0).toObject();
    // 1.2e11 seconds after 1970 falls in the 58th century, beyond the dates that can be read back.
    far.insert("createdAt", 1.2e11);
    pending.replace(0, far);
    state.insert("pending", pending);
    dir.writeFile(FinanceAutoStore::fileName, QJsonDocument(state).toJson(QJsonDocument::Compact));

    // One bad record does not make the whole file unreadable, so recording and acknowledging keep
    // working.
    EXPECT_FALSE(FinanceAutoStore::unreadable(folder));
    const std::optional<FinanceAutoState> read = FinanceAutoStore::read(folder);
    ASSERT_TRUE(read);
    // The record is held as its JSON text, so nothing of it is lost although it could not be
    // decoded.
    ASSERT_EQ(read->setAside.size(), 1);
    EXPECT_TRUE(read->setAside.first().contains("\"id\":\"e1\"")) << read->setAside.first().toStdString();
    ASSERT_EQ(FinanceAutoStore::pending("u1", folder).size(), 1);
    EXPECT_EQ(FinanceAutoStore::pending("u1", folder).first().id, "e2");

    // Three different writes follow: an added record, an acknowledgement and a publish with a new
    // locale. Each rewrites the file and has to carry the kept text along.
    EXPECT_EQ(kindOf(record(purchase(FinanceSource::bankPush, "4242", "3", at.addSecs(9000)), "e3")),
              Outcome::Kind::recorded);
    FinanceAutoStore::acknowledge({"e2"}, "u1", folder);
    FinanceAutoStore::publish("u1", "kk", true, config(), folder);
    const std::optional<FinanceAutoState> after = FinanceAutoStore::read(folder);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->setAside, read->setAside);
    ASSERT_EQ(after->pending.size(), 1);
    EXPECT_EQ(after->pending.first().id, "e3");
    // The record stays inside the state file; a separate file is made when the state as a whole
    // cannot be read.
    EXPECT_TRUE(QDir(dir.path()).entryList({FinanceAutoStore::setAsidePrefix + "*"}, QDir::Files).isEmpty());
}

// A date the readers could not read back is never written: it would hold up
// every record queued with it.
TEST_F(FinanceAutoStoreTest, ADateTheReadersCannotReadIsRefusedBeforeWriting)
{
    struct Case {
        QDateTime date;
        bool readable;
    };
    // The limit lies somewhere between the years 5000 and 6000. An invalid date counts as
    // unreadable too.
    const Case cases[] = {
        {QDateTime(QDate(2026, 12, 29), QTime(18, 30), Qt::UTC), true},
        {QDateTime(QDate(5000, 1, 1), QTime(0, 0), Qt::UTC), true},
        {QDateTime(QDate(6000, 1, 1), QTime(0, 0), Qt::UTC), false},
        {QDateTime(QDate(9999, 12, 31), QTime(0, 0), Qt::UTC), false},
        {QDateTime(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FinanceDates::readable(c.date), c.readable) << c.date.toString(Qt::ISODate).toStdString();

    FinanceAutoStore::publish("u1", "ru", true, config(), folder);
    const QByteArray before = dir.readFile(FinanceAutoStore::fileName);
    const QDateTime far(QDate(6000, 1, 1), QTime(0, 0), Qt::UTC);
    // The wallet account accepts this source and the digits fit, so the date alone makes the call
    // fail.
    EXPECT_EQ(kindOf(record(purchase(FinanceSource::wallet, "5555", "100", far), "e1")), Outcome::Kind::failed);
    EXPECT_EQ(dir.readFile(FinanceAutoStore::fileName), before);
}

// Threads of one process are kept apart too: no record is lost.
TEST_F(FinanceAutoStoreTest, ConcurrentThreadsLoseNothing)
{
    FinanceAutoStore::publish("u1", "ru", true, config(), folder);
    QList<QThread*> threads;
    for (int t = 0; t < 4; ++t) {
        // The threads share the fixture but just read from it. Thread number and index give each
        // record its own id and its own date, for example t=2, i=3 gives "t2-3" and 23000 seconds.
        threads.append(QThread::create([this, t] {
            for (int i = 0; i < 10; ++i)
                record(purchase(FinanceSource::bankPush, "4242", "1", at.addSecs((t * 10 + i) * 1000)),
                       QStringLiteral("t%1-%2").arg(t).arg(i));
        }));
        threads.last()->start();
    }
    for (QThread* thread : threads) {
        // A QThread must not be deleted while it runs, so each is waited for first.
        thread->wait();
        delete thread;
    }
    // Four threads with ten records each. If two of them read the same state and both wrote it
    // back, the later write would erase the other's record and the count would be lower.
    EXPECT_EQ(FinanceAutoStore::pending("u1", folder).size(), 40);
}

// A second process of this test program, started by the tests below with
// the folder and what to do in its environment.
TEST(FinanceAutoStoreChild, Act)
{
    const QString folder = qEnvironmentVariable("ZAZOR_FINANCE_AUTO_FOLDER");
    // In an ordinary run the variable is not set and the test skips itself.
    if (folder.isEmpty())
        GTEST_SKIP() << "runs only as the second process of the store's tests";
    const QString action = qEnvironmentVariable("ZAZOR_FINANCE_AUTO_ACTION");
    if (action == u"record") {
        for (int i = 0; i < 20; ++i)
            FinanceAutoStore::record(purchase(FinanceSource::bankPush, "4242", "1", at.addSecs(i * 1000)),
                                     QStringLiteral("child-%1").arg(i), at, folder);
    } else {
        // The empty file tells the parent that the read is about to begin. It has to be created
        // before the call below, which blocks while the parent holds the lock.
        QFile(QDir(folder).filePath("child-waiting")).open(QIODevice::WriteOnly);
        const std::optional<FinanceAutoState> state = FinanceAutoStore::read(folder);
        // Created after the read has returned, so the existence of this file proves that the read
        // is over.
        QFile seen(QDir(folder).filePath("child-saw"));
        seen.open(QIODevice::WriteOnly);
        seen.write(state ? state->ownerId.toUtf8() : QByteArray("(none)"));
    }
}

class FinanceAutoStoreProcesses : public FinanceAutoStoreTest {
protected:
    void start(QProcess& child, const char* action)
    {
        // The child starts from the parent's environment and gets two more variables, so whatever
        // the program needs in order to start is still there.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("ZAZOR_FINANCE_AUTO_FOLDER", dir.path());
        environment.insert("ZAZOR_FINANCE_AUTO_ACTION", QString::fromLatin1(action));
        child.setProcessEnvironment(environment);
        // The filter limits the child to the single test written for it; without it the child
        // would run the whole suite and start further children.
        child.start(QCoreApplication::applicationFilePath(),
                    {"--gtest_filter=FinanceAutoStoreChild.Act", "--gtest_brief=1"});
        ASSERT_TRUE(child.waitForStarted());
    }
};

TEST_F(FinanceAutoStoreProcesses, TwoProcessesRecordingAtOnceLoseNothing)
{
    FinanceAutoStore::publish("u1", "ru", true, config(), folder);
    QProcess child;
    start(child, "record");
    // The parent's dates begin 100000 seconds in, past the child's last one at 19000, and the ids
    // have another prefix. None of the records can be taken for a duplicate.
    for (int i = 0; i < 20; ++i)
        record(purchase(FinanceSource::bankPush, "4242", "1", at.addSecs(100000 + i * 1000)),
               QStringLiteral("parent-%1").arg(i));
    ASSERT_TRUE(child.waitForFinished(60000));
    // The child is a test program too, so its exit code is 0 when its test passed.
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().constData();
    // Twenty records from each process.
    EXPECT_EQ(FinanceAutoStore::pending("u1", folder).size(), 40);
}

TEST_F(FinanceAutoStoreProcesses, AReadWaitsForTheLockHolder)
{
    FinanceAutoStore::publish("before", "ru", true, config(), folder);
    {
        // This must be the lock file the store uses, or the child would not wait for it.
        QLockFile lock(dir.filePath(FinanceAutoStore::lockName));
        ASSERT_TRUE(lock.lock());
        QProcess child;
        start(child, "read");
        // Once the child is about to read, change the file under the lock;
        // a read that took no lock would see the old owner.
        while (!QFileInfo::exists(dir.filePath("child-waiting")) && child.state() == QProcess::Running)
            QThread::msleep(10);
        // The signal file appears shortly before the read starts. The pause gives the child time
        // to reach the lock, or to finish too early if it took none.
        QThread::msleep(300);
        // The file is changed directly because a read through the store would wait for the lock
        // held here.
        FinanceAutoState state = FinanceAutoState::decode(dir.readFile(FinanceAutoStore::fileName));
        state.ownerId = QStringLiteral("after");
        dir.writeFile(FinanceAutoStore::fileName, state.encoded());
        // The child has not finished its read while the lock is held.
        EXPECT_FALSE(QFileInfo::exists(dir.filePath("child-saw")));
        // The lock is released before waiting for the child, which could not finish otherwise.
        lock.unlock();
        ASSERT_TRUE(child.waitForFinished(60000));
        EXPECT_EQ(child.exitCode(), 0);
    }
    EXPECT_EQ(dir.readFile("child-saw"), "after");
}

}  // namespace finance_auto_store_tests
