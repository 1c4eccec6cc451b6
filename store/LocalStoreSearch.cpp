#include "store/LocalStore.h"

#include "store/StorePayload.h"
#include "store/search/SearchRank.h"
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

struct ItemHit {
    Item item;
    BestMatch best;
};

std::optional<Item> storedItem(const QString& id, SqliteTransaction& tx)
{
    SqliteQuery row = tx.query("SELECT payload FROM item WHERE id = ?", id);
    if (!row.next())
        return std::nullopt;
    return StorePayload::tryDecodeItem(row.blob(0));
}

// The matching items in the order of their first matching row, read in the
// index's relevance order (SearchRank) up to the last one shown: the done
// items come after the others by their band, and an item's first row is its
// best match. A later row of a shown item only replaces that match when it
// is better (rows written by hand need not keep to the bands). Items whose
// row is missing or does not decode give way to the next.
QList<ItemHit> itemHits(const QString& query, int limit, SqliteTransaction& tx)
{
    QList<ItemHit> hits;
    QHash<QString, qsizetype> shown;
    QSet<QString> passed;
    SqliteQuery rows = tx.query("SELECT kind, refId, stepId FROM search_index"
                                " WHERE search_index MATCH ? AND rowid >= ? ORDER BY rowid",
                                query, SearchRank::bandStart(SearchRank::Band::title));
    while (hits.size() < limit && rows.next()) {
        const QString kind = rows.text(0);
        if (kind == QLatin1String("space"))
            continue;
        const QString refId = rows.text(1);
        const BestMatch match{kind, kind == QLatin1String("item_step") ? rows.text(2) : QString()};
        if (const auto found = shown.constFind(refId); found != shown.cend()) {
            BestMatch& best = hits[*found].best;
            if (matchRank(kind) < matchRank(best.kind))
                best = match;
            continue;
        }
        if (passed.contains(refId))
            continue;
        std::optional<Item> item = storedItem(refId, tx);
        if (!item) {
            passed.insert(refId);
            continue;
        }
        shown.insert(refId, hits.size());
        hits.append({std::move(*item), match});
    }
    return hits;
}

// The matching spaces in relevance order, each once; those whose row is
// missing or does not decode are left out.
QList<SearchResults::SpaceHit> spaceHits(const QString& query, int limit, SqliteTransaction& tx)
{
    QList<SearchResults::SpaceHit> hits;
    QSet<QString> seen;
    SqliteQuery rows = tx.query("SELECT kind, refId FROM search_index"
                                " WHERE search_index MATCH ? AND rowid < ? ORDER BY rowid",
                                query, SearchRank::bandStart(SearchRank::Band::title));
    while (hits.size() < limit && rows.next()) {
        const QString refId = rows.text(1);
        if (rows.text(0) != QLatin1String("space") || seen.contains(refId))
            continue;
        seen.insert(refId);
        SqliteQuery row = tx.query("SELECT payload FROM space WHERE id = ?", refId);
        if (!row.next())
            continue;
        if (std::optional<Space> space = StorePayload::tryDecodeSpace(row.blob(0)))
            hits.append({std::move(*space)});
    }
    return hits;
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
    const QList<ItemHit> hits = itemHits(query, limit, tx);
    QSet<QString> shownSpaceIds;
    for (const ItemHit& hit : hits)
        shownSpaceIds.insert(hit.item.spaceId);
    const QHash<QString, QString> names = spaceNames(shownSpaceIds, tx);

    SearchResults results;
    for (const ItemHit& hit : hits)
        results.items.append({hit.item, names.value(hit.item.spaceId), matchOf(hit.best, hit.item)});
    results.spaces = spaceHits(query, limit, tx);
    return results;
}

QHash<QString, QString> LocalStore::spaceNames(const QSet<QString>& ids, SqliteTransaction& tx)
{
    QHash<QString, QString> names;
    if (ids.isEmpty())
        return names;
    for (SqliteQuery rows = tx.query("SELECT id, payload FROM space WHERE id IN (SELECT value FROM json_each(?))",
                                     idArray(QStringList(ids.begin(), ids.end())));
         rows.next();) {
        if (std::optional<Space> space = StorePayload::tryDecodeSpace(rows.blob(1)))
            names.insert(rows.text(0), space->name);
    }
    return names;
}
