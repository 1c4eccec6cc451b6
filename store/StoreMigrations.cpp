#include "store/StoreMigrations.h"

#include "store/ItemColumns.h"
#include "store/LocalStore.h"
#include "store/StoreFileCheck.h"
#include "store/StorePayload.h"
#include "store/sqlite/SqliteDatabase.h"

namespace store_migrations {

bool hasBookkeeping(SqliteTransaction& tx)
{
    return tx.query("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'store_migrations'").next();
}

void createSearchTable(SqliteTransaction& tx)
{
    tx.execute("CREATE VIRTUAL TABLE search_index USING fts5("
               "kind UNINDEXED, refId UNINDEXED, stepId UNINDEXED, text,"
               " tokenize = 'unicode61 remove_diacritics 2')");
}

}  // namespace store_migrations

void StoreMigrations::createCoreTables(SqliteTransaction& tx)
{
    tx.execute("CREATE TABLE item ("
               " id TEXT PRIMARY KEY NOT NULL,"
               " spaceId TEXT NOT NULL,"
               " status TEXT NOT NULL,"
               " assigneeId TEXT,"
               " version INTEGER NOT NULL,"
               " payload BLOB NOT NULL);"
               "CREATE INDEX item_on_spaceId ON item(spaceId);"
               "CREATE TABLE space ("
               " id TEXT PRIMARY KEY NOT NULL,"
               " position INTEGER NOT NULL,"
               " payload BLOB NOT NULL);"
               "CREATE TABLE meta ("
               " key TEXT PRIMARY KEY NOT NULL,"
               " value TEXT NOT NULL);");
}

void StoreMigrations::createOutbox(SqliteTransaction& tx)
{
    tx.execute("CREATE TABLE outbox ("
               " seq INTEGER PRIMARY KEY AUTOINCREMENT,"
               " mutationId TEXT NOT NULL UNIQUE,"
               " itemId TEXT NOT NULL,"
               " body BLOB NOT NULL,"
               " base BLOB);"
               "CREATE INDEX outbox_on_itemId ON outbox(itemId);");
}

// The index is filled from the rows already stored; a payload that no longer
// decodes gets no rows and stops nothing.
void StoreMigrations::createSearchIndex(SqliteTransaction& tx)
{
    store_migrations::createSearchTable(tx);

    QList<QByteArray> itemPayloads;
    for (SqliteQuery rows = tx.query("SELECT payload FROM item"); rows.next();)
        itemPayloads.append(rows.blob(0));
    // The table is new and empty: there are no old rows to delete first.
    for (const QByteArray& payload : itemPayloads) {
        if (const std::optional<Item> item = StorePayload::tryDecodeItem(payload))
            LocalStore::insertItemIndexRows(*item, tx);
    }

    QList<QByteArray> spacePayloads;
    for (SqliteQuery rows = tx.query("SELECT payload FROM space"); rows.next();)
        spacePayloads.append(rows.blob(0));
    for (const QByteArray& payload : spacePayloads) {
        if (const std::optional<Space> space = StorePayload::tryDecodeSpace(payload))
            LocalStore::insertSpaceIndexRow(*space, tx);
    }
}

void StoreMigrations::createCalendarCache(SqliteTransaction& tx)
{
    tx.execute("CREATE TABLE calendar_cache ("
               " key TEXT PRIMARY KEY NOT NULL,"
               " fetchedAt DOUBLE NOT NULL,"
               " payload BLOB NOT NULL)");
}

// The full-text table cannot carry an ordinary index, but its content table
// (column c1 holds `refId`) can: rewriting or deleting the rows of one item
// or space then costs a lookup instead of a pass over the whole index.
void StoreMigrations::indexSearchReferences(SqliteTransaction& tx)
{
    tx.run("CREATE INDEX search_index_content_on_refId ON search_index_content(c1)");
}

// Once wrote the index rows again with their relevance order in the rowid;
// the search now asks the index for its own rank, so nothing is left to do
// here and the identifier only keeps the numbering of those after it.
void StoreMigrations::keepSearchIndex(SqliteTransaction&)
{
}

// The item fields that the widget snapshot's reads filter and order by get
// columns of their own (ItemColumns), filled from the stored payloads; a payload
// that no longer decodes leaves them empty, and such a row is in no list.
// Each index serves one list and holds every column its reads test, so
// that ordering, cutting and counting a list read no table row.
void StoreMigrations::addItemColumns(SqliteTransaction& tx)
{
    tx.execute("ALTER TABLE item ADD COLUMN dueAt INTEGER;"
               "ALTER TABLE item ADD COLUMN completedAt INTEGER;"
               "ALTER TABLE item ADD COLUMN createdAt INTEGER;"
               "ALTER TABLE item ADD COLUMN undated INTEGER;"
               "ALTER TABLE item ADD COLUMN movable INTEGER;"
               "ALTER TABLE item ADD COLUMN repeats INTEGER;"
               "ALTER TABLE item ADD COLUMN audience TEXT;");
    QList<ItemColumns> rows;
    for (SqliteQuery query = tx.query("SELECT payload FROM item"); query.next();) {
        if (const std::optional<Item> item = StorePayload::tryDecodeItem(query.blob(0)))
            rows.append(ItemColumns::of(*item));
    }
    for (const ItemColumns& row : rows)
        tx.run("UPDATE item SET dueAt = ?, completedAt = ?, createdAt = ?, undated = ?, movable = ?, repeats = ?,"
               " audience = ? WHERE id = ?",
               row.dueAt, row.completedAt, row.createdAt, row.undated, row.movable, row.repeats, row.audience, row.id);
    tx.execute("CREATE INDEX item_on_dueAt ON item(dueAt, id, audience, status)"
               " WHERE dueAt IS NOT NULL AND status <> 'done';"
               "CREATE INDEX item_on_tipDueAt ON item(dueAt, id DESC, audience, status, movable)"
               " WHERE dueAt IS NOT NULL AND status = 'open' AND movable = 1;"
               "CREATE INDEX item_on_completedAt ON item(completedAt, id, audience, status, repeats)"
               " WHERE completedAt IS NOT NULL;"
               "CREATE INDEX item_on_undatedCreatedAt ON item(createdAt, id, audience, undated) WHERE undated = 1;");
}

// The chat screens' offline copies: the chat list (one head row and its
// threads in list order) and, per thread, its record and cached messages
// by sequence number, so that a conversation reads them page by page.
void StoreMigrations::createTalkCache(SqliteTransaction& tx)
{
    tx.execute("CREATE TABLE talk_list ("
               " id INTEGER PRIMARY KEY CHECK (id = 1),"
               " savedAt DOUBLE NOT NULL,"
               " config BLOB NOT NULL);"
               "CREATE TABLE talk_list_thread ("
               " position INTEGER PRIMARY KEY,"
               " payload BLOB NOT NULL);"
               "CREATE TABLE talk_history ("
               " threadId TEXT PRIMARY KEY NOT NULL,"
               " savedAt DOUBLE NOT NULL,"
               " thread BLOB NOT NULL);"
               "CREATE TABLE talk_message ("
               " threadId TEXT NOT NULL,"
               " seq INTEGER NOT NULL,"
               " payload BLOB NOT NULL,"
               " PRIMARY KEY (threadId, seq)) WITHOUT ROWID;");
}

// Reminder times get a column of their own, so that the plan of the coming
// reminders reads only the items whose reminder falls in its window.
void StoreMigrations::addRemindColumn(SqliteTransaction& tx)
{
    tx.execute("ALTER TABLE item ADD COLUMN remindAt INTEGER");
    QList<ItemColumns> rows;
    for (SqliteQuery query = tx.query("SELECT payload FROM item"); query.next();) {
        if (const std::optional<Item> item = StorePayload::tryDecodeItem(query.blob(0)); item && item->remindAt)
            rows.append(ItemColumns::of(*item));
    }
    for (const ItemColumns& row : rows)
        tx.run("UPDATE item SET remindAt = ? WHERE id = ?", row.remindAt, row.id);
    tx.execute("CREATE INDEX item_on_remindAt ON item(remindAt, id) WHERE remindAt IS NOT NULL AND status = 'open'");
}

// What the sidebar counts by gets columns of its own (importance and the
// assigned users), and the open items an index holding every column the
// smart lists test, so that the counts of every list and island are one
// pass over that index, decoding nothing.
void StoreMigrations::addListColumns(SqliteTransaction& tx)
{
    tx.execute("ALTER TABLE item ADD COLUMN important INTEGER NOT NULL DEFAULT 0;"
               "ALTER TABLE item ADD COLUMN assigned TEXT;");
    QList<ItemColumns> rows;
    for (SqliteQuery query = tx.query("SELECT payload FROM item"); query.next();) {
        if (const std::optional<Item> item = StorePayload::tryDecodeItem(query.blob(0)))
            rows.append(ItemColumns::of(*item));
    }
    for (const ItemColumns& row : rows) {
        if (row.important || row.assigned)
            tx.run("UPDATE item SET important = ?, assigned = ? WHERE id = ?", row.important, row.assigned, row.id);
    }
    tx.execute("CREATE INDEX item_on_openLists ON item(spaceId, important, undated, dueAt, assigned)"
               " WHERE status <> 'done'");
}

// A day's timeline reads through indexes of its own: the due times of
// every item, done ones too, with whether the item is plain (the items with
// a start time or a schedule are read from the day on), and the repeating
// items, which it expands whatever their due time.
void StoreMigrations::indexDays(SqliteTransaction& tx)
{
    tx.execute("CREATE INDEX item_on_day ON item(dueAt, movable, id) WHERE dueAt IS NOT NULL;"
               "CREATE INDEX item_on_series ON item(id) WHERE repeats = 1;");
}

// The Today list counts its sections and picks their first rows from one
// index holding every column it filters and orders the open items by, so
// that only the rows it shows are read from the table.
void StoreMigrations::indexTodayList(SqliteTransaction& tx)
{
    tx.execute("CREATE INDEX item_on_todayList ON item(dueAt, undated, spaceId, important, createdAt, id, audience,"
               " assigned, repeats, status) WHERE status = 'open'");
}

// The undated items' counts per island area (the world's marks) read the
// area from a column of its own through an index of the undated rows, so
// that counting them decodes no payload. A payload that is not JSON keeps
// no area, as its read found none.
void StoreMigrations::addAreaColumn(SqliteTransaction& tx)
{
    tx.execute("ALTER TABLE item ADD COLUMN area TEXT;"
               "UPDATE item SET area = json_extract(CAST(payload AS TEXT), '$.place.area')"
               " WHERE json_valid(CAST(payload AS TEXT));"
               "CREATE INDEX item_on_undatedArea ON item(spaceId, area, audience, assigned) WHERE undated = 1;");
}

// The sidebar's counts per island (all items, open ones, and the open ones
// important, dated and undated) are kept in a table of their own by
// triggers on every write, so that a start reads one row per island rather
// than every item; the items assigned to the user, whoever that is, are
// counted through an index of the open assigned ones.
void StoreMigrations::addItemTally(SqliteTransaction& tx)
{
#define ITEM_TALLY(row, sign)                                                                                        \
    "UPDATE item_tally SET items = items " sign " 1, open = open " sign " (" row ".status <> 'done'),"                \
    " important = important " sign " ifnull((" row ".status <> 'done') * " row ".important, 0),"                     \
    " planned = planned " sign " (" row ".status <> 'done' AND " row ".dueAt IS NOT NULL),"                          \
    " undated = undated " sign " ifnull(" row ".status <> 'done' AND " row ".undated = 1, 0)"                        \
    " WHERE spaceId = " row ".spaceId;"
// Not "INSERT OR IGNORE": the conflict policy of the statement that fires a
// trigger (an upsert's) overrides the trigger's own.
#define ITEM_TALLY_ROW                                                                                               \
    "INSERT INTO item_tally (spaceId) SELECT new.spaceId"                                                            \
    " WHERE NOT EXISTS (SELECT 1 FROM item_tally WHERE spaceId = new.spaceId);"
    tx.execute("CREATE TABLE item_tally ("
               " spaceId TEXT PRIMARY KEY NOT NULL, items INTEGER NOT NULL DEFAULT 0, open INTEGER NOT NULL DEFAULT 0,"
               " important INTEGER NOT NULL DEFAULT 0, planned INTEGER NOT NULL DEFAULT 0,"
               " undated INTEGER NOT NULL DEFAULT 0);"
               "INSERT INTO item_tally (spaceId, items, open, important, planned, undated)"
               " SELECT spaceId, count(*), ifnull(sum(status <> 'done'), 0),"
               " ifnull(sum((status <> 'done') * important), 0),"
               " ifnull(sum(status <> 'done' AND dueAt IS NOT NULL), 0),"
               " ifnull(sum(status <> 'done' AND undated = 1), 0) FROM item GROUP BY spaceId;"
               "CREATE TRIGGER item_tally_added AFTER INSERT ON item BEGIN"
               " " ITEM_TALLY_ROW " " ITEM_TALLY("new", "+") " END;"
               "CREATE TRIGGER item_tally_removed AFTER DELETE ON item BEGIN " ITEM_TALLY("old", "-") " END;"
               "CREATE TRIGGER item_tally_changed AFTER UPDATE OF spaceId, status, important, dueAt, undated ON item"
               " BEGIN " ITEM_TALLY("old", "-") " " ITEM_TALLY_ROW " "
               ITEM_TALLY("new", "+") " END;"
               "CREATE INDEX item_on_openAssigned ON item(assigned, status)"
               " WHERE status <> 'done' AND assigned IS NOT NULL;");
#undef ITEM_TALLY_ROW
#undef ITEM_TALLY
}

// The first lines of a day's timeline count its plain rows and pick the
// first of them from the day's index, which now holds everything they
// filter by; the Today list's index holds whether an item is plain, which
// tells the timeline's rows in today's section. A long day is so counted
// without reading its rows from the table.
void StoreMigrations::indexDayLines(SqliteTransaction& tx)
{
    tx.execute("DROP INDEX item_on_day;"
               "CREATE INDEX item_on_day ON item(dueAt, movable, status, audience, assigned, id)"
               " WHERE dueAt IS NOT NULL;"
               "DROP INDEX item_on_todayList;"
               "CREATE INDEX item_on_todayList ON item(dueAt, undated, spaceId, important, createdAt, id, audience,"
               " assigned, repeats, status, movable) WHERE status = 'open'");
}

// The Today list's index in the list's own order (due time, creation time,
// id), so that a section's first rows stream from it instead of sorting
// every row of a due time; the rows without a due time that are not
// unscheduled, which the index no longer seeks, get one of their own. So do
// the dated rows that are not plain, which a day's first lines read from
// the day on without walking every later row.
void StoreMigrations::orderTodayList(SqliteTransaction& tx)
{
    tx.execute("DROP INDEX item_on_todayList;"
               "CREATE INDEX item_on_todayList ON item(dueAt, createdAt, id, undated, spaceId, important, audience,"
               " assigned, repeats, status, movable) WHERE status = 'open';"
               "CREATE INDEX item_on_undue ON item(dueAt, undated, status, audience, assigned)"
               " WHERE status = 'open' AND dueAt IS NULL AND undated = 0;"
               "CREATE INDEX item_on_fixedDue ON item(dueAt, movable, id) WHERE dueAt IS NOT NULL AND movable = 0");
}

// The dated items are counted per quarter hour and per day of their due
// time (both in UTC, from the epoch on), and the undated ones per island
// area, by triggers on every write, so that Today's counts read a few rows
// of tallies rather than walking every item of a span (DueTally). A tally's
// row is told by every column a count filters by, with '' (or -1) where
// the item holds NULL; a row that counts nothing more is removed. The index
// the areas were counted through has no reader left.
void StoreMigrations::addDueTally(SqliteTransaction& tx)
{
#define DUE_COLUMNS(row, width)                                                                                      \
    row ".dueAt / " width ", " row ".status, " row ".spaceId, ifnull(" row ".movable, -1), ifnull(" row              \
    ".audience, ''), ifnull(" row ".assigned, '')"
#define DUE_KEY(row, span, width)                                                                                    \
    "span = " span " AND status = " row ".status AND bucket = " row ".dueAt / " width " AND spaceId = " row          \
    ".spaceId AND movable = ifnull(" row ".movable, -1) AND audience = ifnull(" row ".audience, '')"                  \
    " AND assigned = ifnull(" row ".assigned, '')"
#define DUE_ADD(span, width)                                                                                         \
    "INSERT INTO due_tally SELECT " span ", " DUE_COLUMNS("new", width) ", 1 WHERE new.dueAt >= 0"                   \
    " ON CONFLICT DO UPDATE SET n = n + 1;"
#define DUE_REMOVE(span, width)                                                                                      \
    "UPDATE due_tally SET n = n - 1 WHERE old.dueAt >= 0 AND " DUE_KEY("old", span, width) ";"                       \
    "DELETE FROM due_tally WHERE n <= 0 AND old.dueAt >= 0 AND " DUE_KEY("old", span, width) ";"
#define DUE_FILL(span, width)                                                                                        \
    "INSERT INTO due_tally SELECT " span ", " DUE_COLUMNS("item", width) ", count(*) FROM item"                      \
    " WHERE dueAt >= 0 GROUP BY 2, 3, 4, 5, 6, 7;"
#define DUE_TALLY_ADD DUE_ADD("0", "900000") DUE_ADD("1", "86400000")
#define DUE_TALLY_REMOVE DUE_REMOVE("0", "900000") DUE_REMOVE("1", "86400000")
#define DUE_CHANGED                                                                                                  \
    "old.dueAt IS NOT new.dueAt OR old.status IS NOT new.status OR old.spaceId IS NOT new.spaceId"                   \
    " OR old.movable IS NOT new.movable OR old.audience IS NOT new.audience OR old.assigned IS NOT new.assigned"
    tx.execute("CREATE TABLE due_tally (span INTEGER NOT NULL, bucket INTEGER NOT NULL, status TEXT NOT NULL,"
               " spaceId TEXT NOT NULL, movable INTEGER NOT NULL, audience TEXT NOT NULL, assigned TEXT NOT NULL,"
               " n INTEGER NOT NULL,"
               " PRIMARY KEY (span, status, bucket, spaceId, movable, audience, assigned)) WITHOUT ROWID;"
               DUE_FILL("0", "900000") DUE_FILL("1", "86400000")
               "CREATE TRIGGER due_tally_added AFTER INSERT ON item WHEN new.dueAt >= 0 BEGIN " DUE_TALLY_ADD " END;"
               "CREATE TRIGGER due_tally_removed AFTER DELETE ON item WHEN old.dueAt >= 0 BEGIN " DUE_TALLY_REMOVE
               " END;"
               "CREATE TRIGGER due_tally_changed AFTER UPDATE OF dueAt, status, spaceId, movable, audience, assigned"
               " ON item WHEN " DUE_CHANGED " BEGIN " DUE_TALLY_REMOVE " " DUE_TALLY_ADD " END;");
#undef DUE_CHANGED
#undef DUE_TALLY_REMOVE
#undef DUE_TALLY_ADD
#undef DUE_FILL
#undef DUE_REMOVE
#undef DUE_ADD
#undef DUE_KEY
#undef DUE_COLUMNS
#define AREA_COLUMNS(row)                                                                                            \
    row ".spaceId, ifnull(" row ".area, ''), ifnull(" row ".audience, ''), ifnull(" row ".assigned, '')"
#define AREA_KEY(row)                                                                                                \
    "spaceId = " row ".spaceId AND area = ifnull(" row ".area, '') AND audience = ifnull(" row ".audience, '')"      \
    " AND assigned = ifnull(" row ".assigned, '')"
#define AREA_ADD                                                                                                     \
    "INSERT INTO area_tally SELECT " AREA_COLUMNS("new") ", 1 WHERE new.undated = 1"                                 \
    " ON CONFLICT DO UPDATE SET n = n + 1;"
#define AREA_REMOVE                                                                                                  \
    "UPDATE area_tally SET n = n - 1 WHERE old.undated = 1 AND " AREA_KEY("old") ";"                                 \
    "DELETE FROM area_tally WHERE n <= 0 AND old.undated = 1 AND " AREA_KEY("old") ";"
#define AREA_CHANGED                                                                                                 \
    "old.undated IS NOT new.undated OR old.spaceId IS NOT new.spaceId OR old.area IS NOT new.area"                   \
    " OR old.audience IS NOT new.audience OR old.assigned IS NOT new.assigned"
    tx.execute("CREATE TABLE area_tally (spaceId TEXT NOT NULL, area TEXT NOT NULL, audience TEXT NOT NULL,"
               " assigned TEXT NOT NULL, n INTEGER NOT NULL,"
               " PRIMARY KEY (spaceId, area, audience, assigned)) WITHOUT ROWID;"
               "INSERT INTO area_tally SELECT " AREA_COLUMNS("item") ", count(*) FROM item WHERE undated = 1"
               " GROUP BY 1, 2, 3, 4;"
               "CREATE TRIGGER area_tally_added AFTER INSERT ON item WHEN new.undated = 1 BEGIN " AREA_ADD " END;"
               "CREATE TRIGGER area_tally_removed AFTER DELETE ON item WHEN old.undated = 1 BEGIN " AREA_REMOVE " END;"
               "CREATE TRIGGER area_tally_changed AFTER UPDATE OF undated, spaceId, area, audience, assigned ON item"
               " WHEN " AREA_CHANGED " BEGIN " AREA_REMOVE " " AREA_ADD " END;"
               "DROP INDEX item_on_undatedArea;");
#undef AREA_CHANGED
#undef AREA_REMOVE
#undef AREA_ADD
#undef AREA_KEY
#undef AREA_COLUMNS
}

// The index of completions holds their island, so that a day's completions
// and the islands they were on are read from it without a row's lookup each.
void StoreMigrations::indexCompletedSpaces(SqliteTransaction& tx)
{
    tx.execute("DROP INDEX item_on_completedAt;"
               "CREATE INDEX item_on_completedAt ON item(completedAt, id, audience, status, repeats, spaceId)"
               " WHERE completedAt IS NOT NULL");
}

const QList<StoreMigrations::Migration>& StoreMigrations::all()
{
    static const QList<Migration> migrations{
        {"v1", createCoreTables},
        {"v2-outbox", createOutbox},
        {"v3-search", createSearchIndex},
        {"v4-calendar-cache", createCalendarCache},
        {"v5-search-lookup", indexSearchReferences},
        {"v6-search-order", keepSearchIndex},
        {"v7-item-columns", addItemColumns},
        {"v8-talk-cache", createTalkCache},
        {"v9-item-remind", addRemindColumn},
        {"v10-item-lists", addListColumns},
        {"v11-item-days", indexDays},
        {"v12-today-list", indexTodayList},
        {"v13-undated-area", addAreaColumn},
        {"v14-item-tally", addItemTally},
        {"v15-day-lines", indexDayLines},
        {"v16-today-order", orderTodayList},
        {"v17-due-tally", addDueTally},
        {"v18-completed-spaces", indexCompletedSpaces},
    };
    return migrations;
}

QStringList StoreMigrations::identifiers()
{
    QStringList result;
    for (const Migration& migration : all())
        result.append(QString::fromLatin1(migration.identifier));
    return result;
}

QStringList StoreMigrations::applied(SqliteDatabase& database)
{
    return database.read([](SqliteTransaction& tx) { return recorded(tx); });
}

QStringList StoreMigrations::recorded(SqliteTransaction& tx)
{
    QStringList result;
    if (!store_migrations::hasBookkeeping(tx))
        return result;
    for (SqliteQuery rows = tx.query("SELECT identifier FROM store_migrations ORDER BY rowid"); rows.next();)
        result.append(rows.text(0));
    return result;
}

// The list read first only spares a write transaction per migration already
// applied: another connection may run the same migration meanwhile, so each
// one is looked up again inside its own write transaction.
void StoreMigrations::run(SqliteDatabase& database, const std::optional<QString>& upTo)
{
    const QStringList done = applied(database);
    int version = 0;
    for (const Migration& migration : all()) {
        ++version;
        const QString identifier = QString::fromLatin1(migration.identifier);
        if (!done.contains(identifier))
            database.write([&](SqliteTransaction& tx) { apply(migration, version, tx); });
        if (upTo == identifier)
            break;
    }
    // A file of ours from before the mark has every migration and no mark.
    if (!database.read([&](SqliteTransaction& tx) { return StoreFileCheck::isMarked(tx, version); })) {
        database.write([&](SqliteTransaction& tx) {
            if (!StoreFileCheck::isMarked(tx, version))
                StoreFileCheck::mark(tx, version);
        });
    }
}

void StoreMigrations::apply(const Migration& migration, int version, SqliteTransaction& tx)
{
    const QString identifier = QString::fromLatin1(migration.identifier);
    tx.run("CREATE TABLE IF NOT EXISTS store_migrations (identifier TEXT PRIMARY KEY NOT NULL)");
    if (tx.query("SELECT 1 FROM store_migrations WHERE identifier = ?", identifier).next())
        return;
    migration.body(tx);
    tx.run("INSERT INTO store_migrations (identifier) VALUES (?)", identifier);
    StoreFileCheck::mark(tx, version);
}
