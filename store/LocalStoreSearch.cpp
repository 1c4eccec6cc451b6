#include "store/LocalStore.h"

#include "store/StorePayload.h"
#include "store/search/SearchText.h"
#include "store/sqlite/SqliteDatabase.h"

#include <algorithm>

namespace local_store_search {

// Better matches rank lower: a title beats a step, a step beats notes.
int matchRank(const QString& kind)
{
    if (kind == QLatin1String("item_title"))
        return 0;
    if (kind == QLatin1String("item_step"))
        return 1;
    return 2;
}

struct BestMatch {
    QString kind;
    QString stepId;
};

SearchResults::Match matchOf(const BestMatch& best, const Item& item)
{
    if (best.kind == QLatin1String("item_title"))
        return SearchResults::Match::title();
    if (best.kind == QLatin1String("item_notes"))
        return SearchResults::Match::notes();
    for (const ItemStep& step : item.allSteps()) {
        if (step.id == best.stepId)
            return SearchResults::Match::step(step.title);
    }
    return SearchResults::Match::step(QString());  // the step went since it was indexed
}

// Ids are handed over as one JSON array: one statement and one parameter
// however many there are (a "?" per id would hit SQLite's variable limit).
QString idArray(const QStringList& ids)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(ids)).toJson(QJsonDocument::Compact));
}

}  // namespace local_store_search

using namespace local_store_search;

SearchResults LocalStore::search(const QString& text, int limit)
{
    const std::optional<QString> query = SearchText::query(text);
    if (!query)
        return SearchResults::empty();
    return database_->read([&](SqliteTransaction& tx) { return runSearch(*query, std::max(limit, 0), tx); });
}

SearchResults LocalStore::runSearch(const QString& query, int limit, SqliteTransaction& tx)
{
    QStringList spaceIds;
    QStringList itemIds;
    QHash<QString, BestMatch> best;
    for (SqliteQuery rows =
             tx.query("SELECT kind, refId, stepId FROM search_index WHERE search_index MATCH ? ORDER BY rank", query);
         rows.next();) {
        const QString kind = rows.text(0);
        const QString refId = rows.text(1);
        if (kind == QLatin1String("space")) {
            if (!spaceIds.contains(refId))
                spaceIds.append(refId);
            continue;
        }
        const QString stepId = kind == QLatin1String("item_step") ? rows.text(2) : QString();
        const auto found = best.find(refId);
        if (found == best.end()) {
            itemIds.append(refId);
            best.insert(refId, {kind, stepId});
        } else if (matchRank(kind) < matchRank(found->kind)) {
            *found = {kind, stepId};
        }
    }

    // Done items go after the others, each group in rank order; only the
    // rows shown are decoded, and one that does not decode gives way to the next.
    const QHash<QString, StoredItem> rows = itemRowsById(itemIds, tx);
    QStringList ordered;
    for (const QString& id : itemIds) {
        if (rows.contains(id))
            ordered.append(id);
    }
    std::stable_partition(ordered.begin(), ordered.end(), [&](const QString& id) { return !rows.value(id).done; });
    QList<QPair<Item, QString>> shown;
    QSet<QString> shownSpaceIds;
    for (const QString& id : ordered) {
        if (shown.size() >= limit)
            break;
        if (std::optional<Item> item = StorePayload::tryDecodeItem(rows.value(id).payload)) {
            shownSpaceIds.insert(item->spaceId);
            shown.append({std::move(*item), id});
        }
    }
    const QHash<QString, QString> names = spaceNames(shownSpaceIds, tx);
    const QHash<QString, Space> spaces = spacesById(spaceIds, tx);

    SearchResults results;
    for (const auto& [item, id] : shown)
        results.items.append({item, names.value(item.spaceId), matchOf(best.value(id), item)});
    for (const QString& id : spaceIds) {
        const auto space = spaces.find(id);
        if (space != spaces.end() && results.spaces.size() < limit)
            results.spaces.append({*space});
    }
    return results;
}

QHash<QString, LocalStore::StoredItem> LocalStore::itemRowsById(const QStringList& ids, SqliteTransaction& tx)
{
    QHash<QString, StoredItem> result;
    if (ids.isEmpty())
        return result;
    for (SqliteQuery rows = tx.query("SELECT id, status, payload FROM item WHERE id IN (SELECT value FROM json_each(?))",
                                     idArray(ids));
         rows.next();)
        result.insert(rows.text(0), {rows.text(1) == QLatin1String("done"), rows.blob(2)});
    return result;
}

QHash<QString, Space> LocalStore::spacesById(const QStringList& ids, SqliteTransaction& tx)
{
    QHash<QString, Space> result;
    if (ids.isEmpty())
        return result;
    for (SqliteQuery rows =
             tx.query("SELECT id, payload FROM space WHERE id IN (SELECT value FROM json_each(?))", idArray(ids));
         rows.next();) {
        if (std::optional<Space> space = StorePayload::tryDecodeSpace(rows.blob(1)))
            result.insert(rows.text(0), std::move(*space));
    }
    return result;
}

QHash<QString, QString> LocalStore::spaceNames(const QSet<QString>& ids, SqliteTransaction& tx)
{
    QHash<QString, QString> names;
    const QHash<QString, Space> spaces = spacesById(QStringList(ids.begin(), ids.end()), tx);
    for (auto it = spaces.begin(); it != spaces.end(); ++it)
        names.insert(it.key(), it.value().name);
    return names;
}
