#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

class SqliteDatabase;
class SqliteTransaction;

// The schema of the local database, built by migrations that only ever get
// appended: "v1" (item, space, meta), "v2-outbox", "v3-search" (the
// full-text index, filled from the rows already stored) and
// "v4-calendar-cache", "v5-search-lookup" (an index that finds the search
// rows of one item or space), "v6-search-order" (the index's rows placed in
// its relevance order), "v7-item-columns" (item fields in columns of their
// own, for the widget snapshot's reads), "v8-talk-cache", "v9-item-remind"
// (the reminder time in a column, for the reminder plan), "v10-item-lists"
// (importance and assignment in columns, for the sidebar's counts). Each runs once, in its own write
// transaction, and is recorded in the table "store_migrations" in that
// transaction, which also marks the file as ours with its new version
// (StoreFileCheck).
class StoreMigrations {
public:
    static QStringList identifiers();
    // Runs, in order, every migration not yet recorded; with `upTo`, none
    // after that one (tests build older databases so). A failing migration
    // throws; those before it stay applied. A file of ours without the mark
    // gets it.
    static void run(SqliteDatabase& database, const std::optional<QString>& upTo = std::nullopt);
    // The migrations recorded in the database; reading writes nothing.
    static QStringList applied(SqliteDatabase& database);
    static QStringList recorded(SqliteTransaction& tx);

private:
    struct Migration {
        const char* identifier;
        void (*body)(SqliteTransaction&);
    };
    static const QList<Migration>& all();
    // Runs the migration, the `version`th, unless another connection already
    // has.
    static void apply(const Migration& migration, int version, SqliteTransaction& tx);
    static void createCoreTables(SqliteTransaction& tx);
    static void createOutbox(SqliteTransaction& tx);
    static void createSearchIndex(SqliteTransaction& tx);
    static void createCalendarCache(SqliteTransaction& tx);
    static void indexSearchReferences(SqliteTransaction& tx);
    static void keepSearchIndex(SqliteTransaction& tx);
    static void addItemColumns(SqliteTransaction& tx);
    static void createTalkCache(SqliteTransaction& tx);
    static void addRemindColumn(SqliteTransaction& tx);
    static void addListColumns(SqliteTransaction& tx);
    static void indexDays(SqliteTransaction& tx);
    static void indexTodayList(SqliteTransaction& tx);
    static void addAreaColumn(SqliteTransaction& tx);
    static void addItemTally(SqliteTransaction& tx);
    static void indexDayLines(SqliteTransaction& tx);
    static void orderTodayList(SqliteTransaction& tx);
    static void addDueTally(SqliteTransaction& tx);
    static void indexCompletedSpaces(SqliteTransaction& tx);
};
