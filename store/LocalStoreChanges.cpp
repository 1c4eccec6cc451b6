// The item changes of each commit, for the change notifications: a log in a
// temporary table of this connection, written by triggers on the table
// "item" with each row's columns before and after, and read back (and
// emptied) in the transaction just before it commits.
#include "store/LocalStore.h"

#include "store/DecodedItems.h"
#include "store/ItemCountKeeper.h"
#include "store/ItemColumns.h"
#include "store/sqlite/SqliteDatabase.h"

namespace local_store_changes {

// The row columns a change tells of, in ItemFacts' order.
#define ITEM_FACT_COLUMNS                                                                                            \
    "spaceId, status, dueAt, completedAt, remindAt, undated, movable, repeats, audience, important, assigned"
#define ITEM_FACTS_OF(row)                                                                                            \
    row ".spaceId, " row ".status, " row ".dueAt, " row ".completedAt, " row ".remindAt, " row ".undated, " row       \
        ".movable, " row ".repeats, " row ".audience, " row ".important, " row ".assigned"

// `phase` 0 is a row's state before a write, 1 after it. Replacing a row
// fires its deletion too (recursive triggers), so no earlier state is lost.
const char* const changeLogSchema =
    "CREATE TEMP TABLE item_change (seq INTEGER PRIMARY KEY, id TEXT NOT NULL, phase INTEGER NOT NULL, "
    ITEM_FACT_COLUMNS ");"
    "CREATE TEMP TRIGGER item_change_insert AFTER INSERT ON main.item BEGIN"
    " INSERT INTO item_change (id, phase, " ITEM_FACT_COLUMNS ") VALUES (new.id, 1, " ITEM_FACTS_OF("new") "); END;"
    "CREATE TEMP TRIGGER item_change_delete AFTER DELETE ON main.item BEGIN"
    " INSERT INTO item_change (id, phase, " ITEM_FACT_COLUMNS ") VALUES (old.id, 0, " ITEM_FACTS_OF("old") "); END;"
    "CREATE TEMP TRIGGER item_change_update AFTER UPDATE ON main.item BEGIN"
    " INSERT INTO item_change (id, phase, " ITEM_FACT_COLUMNS ") VALUES (old.id, 0, " ITEM_FACTS_OF("old") ");"
    " INSERT INTO item_change (id, phase, " ITEM_FACT_COLUMNS ") VALUES (new.id, 1, " ITEM_FACTS_OF("new") "); END;";

std::optional<qint64> optionalInteger(const SqliteQuery& row, int column)
{
    return row.isNull(column) ? std::nullopt : std::optional<qint64>(row.integer(column));
}

ItemFacts factsOf(const SqliteQuery& row)
{
    ItemFacts facts;
    facts.spaceId = row.text(2);
    facts.status = row.text(3);
    facts.dueAt = optionalInteger(row, 4);
    facts.completedAt = optionalInteger(row, 5);
    facts.remindAt = optionalInteger(row, 6);
    facts.undated = row.integer(7) != 0;
    facts.movable = row.integer(8) != 0;
    facts.repeats = row.integer(9) != 0;
    if (!row.isNull(10))
        facts.audience = row.text(10);
    facts.important = row.integer(11) != 0;
    if (!row.isNull(12))
        facts.assigned = row.text(12);
    return facts;
}

}  // namespace local_store_changes

void LocalStore::installChangeLog()
{
    database_->executeOutside("PRAGMA recursive_triggers = ON");
    // The log comes with the first write: a start reads what its window
    // shows first and writes once that is drawn.
    database_->setWritePreparation([](SqliteTransaction& tx) { tx.execute(local_store_changes::changeLogSchema); });
    database_->setBeforeCommit([this](SqliteTransaction& tx, const QSet<QString>& tables) {
        if (tables.contains(QStringLiteral("item")))
            stagedChanges_ = readChangeLog(tx);
    });
}

// A row's first logged state is its state before the commit when it is a
// "before" one (else the row is new); its last is its state after the
// commit when it is an "after" one (else the row went).
ItemChanges LocalStore::readChangeLog(SqliteTransaction& tx)
{
    ItemChanges changes;
    QHash<QString, qsizetype> positions;
    for (SqliteQuery row = tx.query("SELECT id, phase, " ITEM_FACT_COLUMNS " FROM temp.item_change ORDER BY seq");
         row.next();) {
        const QString id = row.text(0);
        const bool after = row.integer(1) == 1;
        auto found = positions.constFind(id);
        if (found == positions.cend()) {
            found = positions.insert(id, changes.size());
            changes.append(ItemChange{id, after ? std::nullopt : std::optional(local_store_changes::factsOf(row)),
                                      std::nullopt});
        }
        changes[*found].after = after ? std::optional(local_store_changes::factsOf(row)) : std::nullopt;
    }
    tx.run("DELETE FROM temp.item_change");
    return changes;
}

void LocalStore::publishCommit(const QSet<QString>& tables)
{
    QStringList names(tables.begin(), tables.end());
    std::sort(names.begin(), names.end());
    if (tables.contains(QStringLiteral("item"))) {
        const ItemChanges changes = std::exchange(stagedChanges_, {});
        decoded_->forget(changes);
        counts_->apply(changes);
        Q_EMIT itemsChanged(changes);
    }
    Q_EMIT committed(names);
}
