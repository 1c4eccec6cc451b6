/*
 * Checks what LocalStore keeps on disk over the life of a database file: upgrades from earlier
 * schema versions, file naming, size and erasure, partial and full clearing, and the content and
 * order of the search index. Upgrade tests first write a file through SqliteDatabase with the
 * migrations stopped at a chosen version, then open it through LocalStore, which runs the rest.
 * The first connection has to be closed before the store opens the same path, which the scopes
 * take care of.
 */
#include "api/client/APIError.h"
#include "store/LocalStore.h"
#include "store/StoreMigrations.h"
#include "store/StorePayload.h"
#include "store/sqlite/SqliteDatabase.h"
#include "store/tests/StoreFixtures.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

using namespace store_fixtures;

namespace local_store_schema_test {

// A database file left by an older build: the migrations up to `version`,
// one good item, one item whose payload no longer decodes and one space.
void writeOlderDatabase(const QString& path, const QString& version)
{
    // Lives until the end of this function, so the file is closed when the test opens it through
    // the store.
    SqliteDatabase db(path);
    StoreMigrations::run(db, version);
    db.write([&](SqliteTransaction& tx) {
        // The ё in the title and the text in the notes let the test check letter folding and notes
        // search after the upgrade.
        const Item good = withNotes(item("i-good", "Купить ёлку"), "на площади");
        tx.run("INSERT INTO item (id, spaceId, status, assigneeId, version, payload) VALUES (?, 's1', 'open', NULL, 1, ?)",
               good.id, StorePayload::encode(good));
        // Valid JSON with an id and a title but without other fields an item needs, so decoding it
        // throws.
        tx.run("INSERT INTO item (id, spaceId, status, assigneeId, version, payload)"
               " VALUES ('i-bad', 's1', 'open', NULL, 1, ?)",
               QByteArray(R"({"id":"i-bad","title":"ёлка без полей"})"));
        tx.run("INSERT INTO space (id, position, payload) VALUES ('s1', 0, ?)",
               StorePayload::encode(space("s1", "Дача")));
        // For the earlier versions no index rows are written here, so search can find the item and
        // the space only if the migrations build those rows from the payloads.
        if (version.startsWith("v3") || version.startsWith("v4")) {  // that build kept the index itself
            LocalStore::indexItem(good, tx);
            tx.run("INSERT INTO search_index (kind, refId, stepId, text) VALUES ('space', 's1', NULL, 'дача')");
        }
    });
}

}  // namespace local_store_schema_test

using namespace local_store_schema_test;

// An upgrade must get past a row it cannot decode: that row stays in the table without index rows,
// and the good item beside it becomes searchable.
TEST(LocalStoreSchema, MigratesFromEachOlderVersionPastAnUndecodableRow)
{
    for (const QString& version : {QStringLiteral("v1"), QStringLiteral("v2-outbox"), QStringLiteral("v3-search"),
                                   QStringLiteral("v4-calendar-cache")}) {
        SCOPED_TRACE(version.toStdString());
        TempDir dir;
        const QString path = dir.filePath("zazor-u1.sqlite");
        writeOlderDatabase(path, version);

        auto store = LocalStore::open(path);
        EXPECT_EQ(StoreMigrations::applied(store->database()), StoreMigrations::identifiers());
        // The query has е where the title has ё; they match because the index stores ё as е.
        const SearchResults found = store->search("елку", 30);
        ASSERT_EQ(found.items.size(), 1);
        EXPECT_EQ(found.items[0].item.id, "i-good");
        EXPECT_EQ(found.items[0].spaceName, "Дача");
        EXPECT_EQ(store->search("площ", 30).items.size(), 1);
        EXPECT_EQ(store->search("дача", 30).spaces.size(), 1);
        EXPECT_TRUE(indexRows(*store, "i-bad").isEmpty());
        EXPECT_EQ(column(*store, "SELECT id FROM item ORDER BY id"), (QStringList{"i-bad", "i-good"}));
        // The undecodable row stays, and reads that must decode it say so.
        EXPECT_THROW(store->items(LocalStore::Filter::all()), JsonDecodingError);
        // These two writes show that the queue and calendar tables exist whichever version the
        // file started from. A missing table would throw and fail the test.
        store->enqueue("m1", "i-good", "{}", std::nullopt, false);
        store->cacheCalendar("k", at(2), "page");
    }
}

TEST(LocalStoreSchema, ReopeningRunsNoMigrationTwice)
{
    TempDir dir;
    const QString path = dir.filePath("zazor-u1.sqlite");
    // The temporary store is destroyed at the end of this statement, so the next line really
    // reopens a closed file.
    LocalStore::open(path)->upsertItem(item("i1"));
    auto store = LocalStore::open(path);
    EXPECT_EQ(StoreMigrations::applied(store->database()), StoreMigrations::identifiers());
    // A single row shows that reopening did not index the item a second time.
    EXPECT_EQ(indexRows(*store, "i1"), QStringList{"item_title::task"});
    EXPECT_EQ(column(*store, "PRAGMA journal_mode"), QStringList{"wal"});
    // NORMAL: commits to the log are not synced one by one.
    EXPECT_EQ(column(*store, "PRAGMA synchronous"), QStringList{"1"});
}

// Ids are percent-encoded into one file name, so a slash cannot start a new folder:
// "../../etc/passwd" keeps its dots but each "/" becomes "%2F". The percent sign is encoded as
// well, so "100%" gives "100%25" and cannot be confused with an escape.
TEST(LocalStoreSchema, FileNamesKeepEveryIdInsideTheFolder)
{
    DataHome home;
    struct Case {
        QString id;
        QString fileName;
    };
    const QList<Case> cases{
        {"6650f0c2a1b2c3d4e5f60718", "zazor-6650f0c2a1b2c3d4e5f60718.sqlite"},
        {"guest-1.local_x~", "zazor-guest-1.local_x~.sqlite"},
        {"../../etc/passwd", "zazor-..%2F..%2Fetc%2Fpasswd.sqlite"},
        {"a/b\\c:d", "zazor-a%2Fb%5Cc%3Ad.sqlite"},
        {"100%", "zazor-100%25.sqlite"},
    };
    // An ordinary id provides the reference folder that every listed id has to share.
    const QString folder = QFileInfo(LocalStore::databaseURL("x")).absolutePath();
    EXPECT_TRUE(folder.startsWith(home.dir().path()));
    for (const Case& c : cases) {
        const QFileInfo file(LocalStore::databaseURL(c.id));
        EXPECT_EQ(file.fileName(), c.fileName);
        EXPECT_EQ(file.absolutePath(), folder);
    }
}

TEST(LocalStoreSchema, SizeAndEraseCoverTheCompanionFiles)
{
    DataHome home;
    EXPECT_EQ(LocalStore::databaseSize("u1"), 0);
    LocalStore::erase("u1");  // nothing there: no failure

    const QString path = LocalStore::databaseURL("u1");
    {
        auto store = LocalStore::open(path);
        store->upsertItem(item("i1"));
        LocalStore::saveAssistantVoice("RIFF", "u1", "chat", "message");
        // A lower bound, because the open database may have further companion files that count
        // towards the size.
        EXPECT_GE(LocalStore::databaseSize("u1"), QFileInfo(path).size() + QFileInfo(path + "-wal").size());
    }
    // QFileInfo reports size 0 for a missing file, so the sum holds whether or not SQLite removed
    // the companions on closing. The voice recording saved above is not part of it.
    EXPECT_EQ(LocalStore::databaseSize("u1"), QFileInfo(path).size() + QFileInfo(path + "-wal").size() +
                                                  QFileInfo(path + "-shm").size());
    LocalStore::erase("u1");
    EXPECT_EQ(LocalStore::databaseSize("u1"), 0);
    // The empty suffix stands for the database file itself. Erasing also covers the lock file and
    // the voice recordings, which the size leaves out.
    for (const char* suffix : {"", "-wal", "-shm", "-lock", ".assistant-voice"})
        EXPECT_FALSE(QFileInfo::exists(path + suffix)) << suffix;
}

// A reset drops what came from the service, meaning items, cached calendar pages and their index
// rows, but must keep changes that are still queued.
TEST(LocalStoreSchema, ResetForResyncKeepsSpacesOutboxAndOtherSubsystemsKeys)
{
    auto store = memoryStore();
    store->saveSpaces({space("s1", "Дом")});
    store->upsertItem(withNotes(item("i1"), "note"));
    store->enqueue("m1", "i2", "{}", item("i2"), false);
    store->cacheCalendar("week", at(2), "page");
    for (const char* key : {"cursor", "spaces", "syncedAt", "guestReconciledAt", "deviceId", "finance.outbox",
                            "rejectedText", "onboarding.firstSpaceId"})
        store->setMeta(key, "v");

    store->resetForResync();

    EXPECT_TRUE(column(*store, "SELECT id FROM item").isEmpty());
    EXPECT_TRUE(column(*store, "SELECT key FROM calendar_cache").isEmpty());
    EXPECT_EQ(column(*store, "SELECT kind FROM search_index"), QStringList{"space"});
    // The change outlives the local row of i2, which was deleted with the other items.
    EXPECT_EQ(column(*store, "SELECT mutationId FROM outbox"), QStringList{"m1"});
    EXPECT_EQ(store->spaces().size(), 1);
    // Eight keys were set and three remain; the reset clears the other five, among them "cursor"
    // and "syncedAt".
    EXPECT_EQ(column(*store, "SELECT key FROM meta ORDER BY key"),
              (QStringList{"finance.outbox", "onboarding.firstSpaceId", "rejectedText"}));
}

// Removal needs three things at once: a "localUser" entry, an empty queue and no
// "localTransferOwner". The test breaks one condition at a time, so each refusal has a single
// cause.
TEST(LocalStoreSchema, GuestDataGoesOnlyFromAnUnboundGuestWithNothingQueued)
{
    auto store = memoryStore();
    auto refuses = [&](const char* why) {
        try {
            store->removeGuestData();
            ADD_FAILURE() << why;
        } catch (const ZazorClient::APIError& error) {
            EXPECT_EQ(error.status, 409) << why;
            EXPECT_EQ(error.code, "local_transfer_account_mismatch") << why;
        }
    };
    store->saveSpaces({space("s1", "Личное", "personal")});
    store->upsertItem(item("i1", "Секрет"));
    refuses("not a guest store");

    store->setMeta("localUser", "{}");
    store->enqueue("m1", "i1", "{}", std::nullopt, false);
    refuses("a change is queued");
    // A refusal must come before the first deletion, so the item is still there.
    EXPECT_EQ(column(*store, "SELECT id FROM item"), QStringList{"i1"});

    // Settles the change without a revert, which empties the queue and leaves the item in place.
    store->resolve("m1", std::nullopt, false, false);
    store->setMeta("localTransferOwner", "acc");
    refuses("bound to an account");
    // Setting nullopt takes the key away again, which lifts the last obstacle.
    store->setMeta("localTransferOwner", std::nullopt);

    store->cacheCalendar("k", at(2), "page");
    store->removeGuestData();
    // Nothing may remain, including the meta entry that marked the store as a guest's.
    for (const char* count : {"SELECT count(*) FROM item", "SELECT count(*) FROM space", "SELECT count(*) FROM meta",
                              "SELECT count(*) FROM outbox", "SELECT count(*) FROM calendar_cache",
                              "SELECT count(*) FROM search_index"})
        EXPECT_EQ(column(*store, count), QStringList{"0"}) << count;
}

// Rows read often are found through an index that holds all they read.
TEST(LocalStoreSchema, FrequentReadsAreAnsweredFromTheirIndexes)
{
    auto store = memoryStore();
    // Returns the detail text, column 3, of the first step in SQLite's query plan. An empty plan
    // gives an empty string, so the comparison fails instead of reading out of range.
    const auto plan = [&store](const char* query) {
        return store->database().read([query](SqliteTransaction& tx) {
            QStringList details;
            for (SqliteQuery rows = tx.query(QByteArray("EXPLAIN QUERY PLAN ") + query); rows.next();)
                details.append(rows.text(3));
            return details.value(0);
        });
    };
    // "COVERING INDEX" in the expected text is the point: SQLite then answers from the index alone
    // without visiting the table. The parameters can stay unbound because planning does not run
    // the query.
    const struct {
        const char* query;
        const char* plan;
    } reads[] = {
        {"SELECT id FROM search_index_content WHERE c1 = ?1",
         "SEARCH search_index_content USING COVERING INDEX search_index_content_on_refId (c1=?)"},
        // A day's completions and the islands they were on.
        {"SELECT id, spaceId FROM item WHERE completedAt BETWEEN ?1 AND ?2",
         "SEARCH item USING COVERING INDEX item_on_completedAt (completedAt>? AND completedAt<?)"},
    };
    for (const auto& read : reads)
        EXPECT_EQ(plan(read.query), QString::fromLatin1(read.plan)) << read.query;
}

TEST(LocalStoreSchema, ItemIndexRowsFollowTitleNotesAndTitledSteps)
{
    auto store = memoryStore();
    // The second step has a blank title and must get no index row, while the first is indexed
    // under its step id.
    const Item full = withSteps(withNotes(item("i1", "Ёжик В Тумане"), "Заметка"), {{"st1", "Шаг"}, {"st2", ""}});
    store->upsertItem(full);
    store->upsertItem(full);  // the same version again rewrites, never duplicates
    EXPECT_EQ(indexRows(*store, "i1"),
              (QStringList{"item_notes::заметка", "item_step:st1:шаг", "item_title::ежик в тумане"}));

    // An empty title still gets a row, empty notes do not.
    store->upsertItem(withNotes(item("i2", "", 1), ""));
    EXPECT_EQ(indexRows(*store, "i2"), QStringList{"item_title::"});
}

TEST(LocalStoreSchema, AnIndexOfAnOlderBuildAnswersInTheIndexRank)
{
    TempDir dir;
    const QString path = dir.filePath("zazor-u1.sqlite");
    {
        // That build let the index number its rows in the order they came.
        SqliteDatabase db(path);
        StoreMigrations::run(db, QStringLiteral("v5-search-lookup"));
        db.write([&](SqliteTransaction& tx) {
            // The done item is inserted first, so reading the index in its old row order would put
            // it at the top instead of last.
            const Item done = withStatus(item("i-done", "Garden"), ItemStatus::done);
            const Item notes = withNotes(item("i-notes", "Buy"), "garden");
            const Item open = item("i-open", "Garden chair");
            for (const Item& stored : {done, notes, open})
                tx.run("INSERT INTO item (id, spaceId, status, assigneeId, version, payload) VALUES (?, 's1', ?, NULL, 1, ?)",
                       stored.id, toRaw(stored.status), StorePayload::encode(stored));
            tx.run("INSERT INTO space (id, position, payload) VALUES ('s1', 0, ?)",
                   StorePayload::encode(space("s1", "Garden")));
            tx.execute("INSERT INTO search_index (kind, refId, stepId, text) VALUES"
                       " ('item_title', 'i-done', NULL, 'garden'), ('item_title', 'i-notes', NULL, 'buy'),"
                       " ('item_notes', 'i-notes', NULL, 'garden'), ('space', 's1', NULL, 'garden'),"
                       " ('item_title', 'i-open', NULL, 'garden chair')");
        });
    }
    // The block above has closed its connection, so this open runs the remaining migrations on a
    // finished file.
    auto store = LocalStore::open(path);
    const SearchResults found = store->search("garden", 30);
    QStringList ids;
    for (const SearchResults::ItemHit& hit : found.items)
        ids.append(hit.id());
    // The shorter text ranks first; the done item last.
    EXPECT_EQ(ids, (QStringList{"i-notes", "i-open", "i-done"}));
    // The title "Buy" does not contain the query, so the hit has to be reported as coming from the
    // notes.
    EXPECT_EQ(found.items[0].match, SearchResults::Match::notes());
    ASSERT_EQ(found.spaces.size(), 1);
    EXPECT_EQ(found.spaces[0].id(), "s1");
    // The upgrade reorders the index but must neither lose nor duplicate an item's rows.
    EXPECT_EQ(indexRows(*store, "i-notes"), (QStringList{"item_notes::garden", "item_title::buy"}));
}
