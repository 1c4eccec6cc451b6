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

    const QHash<QString, Item> items = itemsById(itemIds, tx);
    const QHash<QString, Space> spaces = spacesById(spaceIds, tx);
    QSet<QString> itemSpaceIds;
    for (const Item& item : items)
        itemSpaceIds.insert(item.spaceId);
    const QHash<QString, QString> names = spaceNames(itemSpaceIds, tx);

    SearchResults results;
    for (const QString& id : itemIds) {
        const auto item = items.find(id);
        if (item != items.end())
            results.items.append({*item, names.value(item->spaceId), matchOf(best.value(id), *item)});
    }
    std::stable_partition(results.items.begin(), results.items.end(),
                          [](const SearchResults::ItemHit& hit) { return !hit.item.isDone(); });
    if (results.items.size() > limit)
        results.items.resize(limit);
    for (const QString& id : spaceIds) {
        const auto space = spaces.find(id);
        if (space != spaces.end() && results.spaces.size() < limit)
            results.spaces.append({*space});
    }
    return results;
}

QHash<QString, Item> LocalStore::itemsById(const QStringList& ids, SqliteTransaction& tx)
{
    QHash<QString, Item> result;
    if (ids.isEmpty())
        return result;
    for (SqliteQuery rows =
             tx.query("SELECT id, payload FROM item WHERE id IN (SELECT value FROM json_each(?))", idArray(ids));
         rows.next();) {
        if (std::optional<Item> item = StorePayload::tryDecodeItem(rows.blob(1)))
            result.insert(rows.text(0), std::move(*item));
    }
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
