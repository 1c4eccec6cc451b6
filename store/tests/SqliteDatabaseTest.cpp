/*
 * Checks transactions on a small database that holds one row in each of two tables. Work goes in
 * as closures that receive the transaction, and a recorder attached to the commit listener keeps
 * the table names each commit announces. Row counts read back afterwards show whether a write
 * held, and the recorder shows whether it was published.
 */
#include "store/sqlite/SqliteDatabase.h"
#include "store/sqlite/SqliteError.h"

#include <gtest/gtest.h>

#include <QtCore/QSet>

namespace sqlite_database_test {

struct CommitRecorder {
    // One set per notice, in commit order. An empty list means the listener was not called, which
    // differs from a list holding an empty set.
    QList<QSet<QString>> commits;
};

std::unique_ptr<SqliteDatabase> database(CommitRecorder& recorder)
{
    auto db = std::make_unique<SqliteDatabase>(std::nullopt);
    db->write([](SqliteTransaction& tx) {
        tx.execute("CREATE TABLE a (id TEXT PRIMARY KEY, v INTEGER); CREATE TABLE b (id TEXT PRIMARY KEY);"
                   "INSERT INTO a VALUES ('x', 1); INSERT INTO b VALUES ('y')");
    });
    // Attached after the seeding write, so the tables made above do not reach the recorder. The
    // closure keeps a reference, so the recorder has to outlive the database; the tests declare it
    // first, so it is destroyed last.
    db->setCommitListener([&recorder](const QSet<QString>& tables) { recorder.commits.append(tables); });
    return db;
}

qint64 countOf(SqliteDatabase& db, const char* sql)
{
    return db.read([&](SqliteTransaction& tx) {
        SqliteQuery query = tx.query(sql);
        query.next();
        return query.integer(0);
    });
}

}  // namespace sqlite_database_test

using namespace sqlite_database_test;

TEST(SqliteDatabase, CommitNamesTheTablesEveryStatementFormWrote)
{
    struct Case {
        const char* sql;
        QSet<QString> tables;
    };
    const QList<Case> cases{
        {"DELETE FROM a", {"a"}},  // no WHERE: the truncating delete
        {"INSERT OR REPLACE INTO b (id) VALUES ('y')", {"b"}},
        {"INSERT INTO a (id, v) VALUES ('x', 2) ON CONFLICT(id) DO UPDATE SET v = excluded.v", {"a"}},
        {"UPDATE a SET v = 3; DELETE FROM b", {"a", "b"}},
        {"DELETE FROM a WHERE id = 'missing'", {}},  // nothing changed: no notice
        {"SELECT * FROM a", {}},
    };
    for (const Case& c : cases) {
        CommitRecorder recorder;
        // A new database per case puts rows x and y back, so one case's delete cannot leave the
        // next with nothing to change.
        auto db = database(recorder);
        db->write([&](SqliteTransaction& tx) { tx.execute(c.sql); });
        // An empty set stands for no notice at all: {"a"} becomes a list of one set, while {}
        // becomes an empty list.
        const QList<QSet<QString>> expected = c.tables.isEmpty() ? QList<QSet<QString>>() : QList{c.tables};
        EXPECT_EQ(recorder.commits, expected) << c.sql;
    }
}

TEST(SqliteDatabase, FailingBodyOrStepRollsBackAndPublishesNothing)
{
    CommitRecorder recorder;
    auto db = database(recorder);
    EXPECT_THROW(db->write([](SqliteTransaction& tx) {
        tx.run("DELETE FROM a");
        throw std::runtime_error("midway");
    }),
                 std::runtime_error);
    EXPECT_EQ(countOf(*db, "SELECT count(*) FROM a"), 1);

    int steps = 0;
    db->setStepHook([&](const QByteArray& sql) {
        // The count goes up only on COMMIT, so just the first commit fails and other statements
        // pass the hook untouched.
        if (sql == "COMMIT" && ++steps == 1)
            throw SqliteError(10, 10, QStringLiteral("disk I/O error"));
    });
    EXPECT_THROW(db->write([](SqliteTransaction& tx) { tx.run("DELETE FROM b"); }), SqliteError);
    db->setStepHook({});
    EXPECT_EQ(countOf(*db, "SELECT count(*) FROM b"), 1);
    EXPECT_TRUE(recorder.commits.isEmpty());

    // The connection is usable afterwards.
    db->write([](SqliteTransaction& tx) { tx.run("DELETE FROM b"); });
    EXPECT_EQ(recorder.commits, (QList<QSet<QString>>{{"b"}}));
}

// What only writes need is made by the first write, inside its transaction:
// reads never make it, a write rolled back makes it again the next time, and
// once one committed no later write makes it again.
TEST(SqliteDatabase, TheWritePreparationComesWithTheFirstWriteThatCommits)
{
    CommitRecorder recorder;
    auto db = database(recorder);
    int made = 0;
    db->setWritePreparation([&made](SqliteTransaction& tx) {
        ++made;
        // The trigger turns each row deleted from a into a row of seen, so the deletes that were
        // kept can be counted.
        tx.execute("CREATE TEMP TABLE seen (id TEXT); CREATE TEMP TRIGGER a_seen AFTER DELETE ON main.a BEGIN"
                   " INSERT INTO seen VALUES (old.id); END");
    });
    EXPECT_EQ(countOf(*db, "SELECT count(*) FROM a"), 1);
    EXPECT_EQ(made, 0);

    EXPECT_THROW(db->write([](SqliteTransaction& tx) {
        tx.run("DELETE FROM a");
        throw std::runtime_error("midway");
    }),
                 std::runtime_error);
    EXPECT_EQ(made, 1);
    // The temp table went with the rollback. Had it stayed, the next preparation would fail on
    // CREATE TEMP TABLE.
    EXPECT_EQ(countOf(*db, "SELECT count(*) FROM temp.sqlite_master WHERE name = 'seen'"), 0);

    db->write([](SqliteTransaction& tx) { tx.run("DELETE FROM a"); });
    db->write([](SqliteTransaction& tx) { tx.run("DELETE FROM b"); });
    // One run was rolled back and one committed; the delete from b added no third.
    EXPECT_EQ(made, 2);
    EXPECT_EQ(countOf(*db, "SELECT count(*) FROM temp.seen"), 1);
    // The trigger also wrote to seen, yet the first notice names only a.
    EXPECT_EQ(recorder.commits, (QList<QSet<QString>>{{"a"}, {"b"}}));
}

TEST(SqliteDatabase, NestedTransactionIsRefusedAndStatementsBindNotSplice)
{
    CommitRecorder recorder;
    auto db = database(recorder);
    EXPECT_THROW(db->read([&](SqliteTransaction&) { db->read([](SqliteTransaction&) {}); }), std::logic_error);

    const QString hostile = QStringLiteral("x'); DROP TABLE a; --");
    // Bound as a value, the whole text becomes one id, leaving b with two rows: y and this one.
    db->write([&](SqliteTransaction& tx) { tx.run("INSERT INTO b (id) VALUES (?)", hostile); });
    EXPECT_EQ(countOf(*db, "SELECT count(*) FROM a"), 1);

    // The same text used again inside a loop over its own rows gets a
    // statement of its own.
    const QStringList pairs = db->read([](SqliteTransaction& tx) {
        QStringList result;
        for (SqliteQuery outer = tx.query("SELECT id FROM b ORDER BY id"); outer.next();) {
            for (SqliteQuery inner = tx.query("SELECT id FROM b ORDER BY id"); inner.next();)
                result.append(outer.text(0) + inner.text(0));
        }
        return result;
    });
    // Two outer rows times two inner rows make 4; with one shared statement the inner loop would
    // disturb the outer one's place.
    EXPECT_EQ(pairs.size(), 4);
}

TEST(SqliteDatabase, ClosedDatabaseThrows)
{
    CommitRecorder recorder;
    auto db = database(recorder);
    db->close();
    EXPECT_FALSE(db->isOpen());
    EXPECT_THROW(countOf(*db, "SELECT count(*) FROM a"), SqliteError);
}
