#include "store/StoreMigrations.h"

#include "store/LocalStore.h"
#include "store/StoreFileCheck.h"
#include "store/StorePayload.h"
#include "store/sqlite/SqliteDatabase.h"

namespace store_migrations {

bool hasBookkeeping(SqliteTransaction& tx)
{
    return tx.query("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'store_migrations'").next();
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
    tx.execute("CREATE VIRTUAL TABLE search_index USING fts5("
               "kind UNINDEXED, refId UNINDEXED, stepId UNINDEXED, text,"
               " tokenize = 'unicode61 remove_diacritics 2')");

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

const QList<StoreMigrations::Migration>& StoreMigrations::all()
{
    static const QList<Migration> migrations{
        {"v1", createCoreTables},
        {"v2-outbox", createOutbox},
        {"v3-search", createSearchIndex},
        {"v4-calendar-cache", createCalendarCache},
        {"v5-search-lookup", indexSearchReferences},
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
