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

// What the index matched, in its relevance order: the spaces and the items,
// each once where its best-ranked row stands, and each item's best match.
struct RankedMatches {
    QStringList spaceIds;
    QStringList itemIds;
    QHash<QString, BestMatch> best;
};

RankedMatches rankedMatches(const QString& query, SqliteTransaction& tx)
{
    RankedMatches matches;
    QSet<QString> spaces;
    for (SqliteQuery rows =
             tx.query("SELECT kind, refId, stepId FROM search_index WHERE search_index MATCH ? ORDER BY rank", query);
         rows.next();) {
        const QString kind = rows.text(0);
        const QString refId = rows.text(1);
        if (kind == QLatin1String("space")) {
            if (!spaces.contains(refId)) {
                spaces.insert(refId);
                matches.spaceIds.append(refId);
            }
            continue;
        }
        const BestMatch match{kind, kind == QLatin1String("item_step") ? rows.text(2) : QString()};
        const auto found = matches.best.find(refId);
        if (found == matches.best.end()) {
            matches.itemIds.append(refId);
            matches.best.insert(refId, match);
        } else if (matchRank(kind) < matchRank(found->kind)) {
            *found = match;
        }
    }
    return matches;
}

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

// The ids a read asks for at once: one "?" each keeps far below SQLite's
// limit of bound values, which a common word's thousands of matches would
// pass in one statement.
constexpr qsizetype idsPerRead = 64;

// "SELECT id, payload FROM <table> WHERE id IN (?,…,?)" with idsPerRead
// places, the same text for every read of the table (prepared once).
QByteArray rowsWithIdsSql(const char* table)
{
    QByteArray sql = QByteArray("SELECT id, payload FROM ") + table + " WHERE id IN (?";
    for (qsizetype at = 1; at < idsPerRead; ++at)
        sql += ",?";
    return sql + ")";
}

// The stored rows of `ids` whose payload decodes, by id: one statement per
// idsPerRead ids; a shorter block repeats its last id in the places left.
template <class Record>
QHash<QString, Record> decodedRows(const QByteArray& sql, const QStringList& ids, SqliteTransaction& tx,
                                   std::optional<Record> (*decode)(const QByteArray&))
{
    QHash<QString, Record> records;
    for (qsizetype from = 0; from < ids.size(); from += idsPerRead) {
        SqliteQuery rows = tx.query(sql.constData());
        for (qsizetype at = 0; at < idsPerRead; ++at)
            rows.bind(int(at) + 1, ids.at(std::min(from + at, ids.size() - 1)));
        while (rows.next()) {
            if (std::optional<Record> record = decode(rows.blob(1)))
                records.insert(rows.text(0), std::move(*record));
        }
    }
    return records;
}

// The shown items in rank order, the done ones after the others, cut to
// `limit`. The ranked ids are read a block at a time and the reading stops
// once `limit` items that are not done are in hand: nothing after them can
// be shown. An id whose row is missing or does not decode is left out.
QList<SearchResults::ItemHit> itemHits(const RankedMatches& matches, int limit, SqliteTransaction& tx)
{
    QList<SearchResults::ItemHit> open;
    QList<SearchResults::ItemHit> done;
    for (qsizetype from = 0; from < matches.itemIds.size() && open.size() < limit; from += idsPerRead) {
        const QStringList block = matches.itemIds.mid(from, idsPerRead);
        const QHash<QString, Item> items = LocalStore::itemsById(block, tx);
        for (const QString& id : block) {
            const auto item = items.constFind(id);
            if (item == items.cend())
                continue;
            QList<SearchResults::ItemHit>& group = item->isDone() ? done : open;
            if (group.size() < limit)
                group.append({*item, QString(), matchOf(matches.best.value(id), *item)});
        }
    }
    open.append(done);
    return open.mid(0, limit);
}

QList<SearchResults::SpaceHit> spaceHits(const QStringList& ids, int limit, SqliteTransaction& tx)
{
    QList<SearchResults::SpaceHit> hits;
    for (qsizetype from = 0; from < ids.size() && hits.size() < limit; from += idsPerRead) {
        const QStringList block = ids.mid(from, idsPerRead);
        const QHash<QString, Space> spaces = LocalStore::spacesById(block, tx);
        for (const QString& id : block) {
            const auto space = spaces.constFind(id);
            if (space != spaces.cend() && hits.size() < limit)
                hits.append({*space});
        }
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
    const RankedMatches matches = rankedMatches(query, tx);
    SearchResults results;
    results.items = itemHits(matches, limit, tx);
    QSet<QString> shownSpaceIds;
    for (const SearchResults::ItemHit& hit : std::as_const(results.items))
        shownSpaceIds.insert(hit.item.spaceId);
    const QHash<QString, QString> names = spaceNames(shownSpaceIds, tx);
    for (SearchResults::ItemHit& hit : results.items)
        hit.spaceName = names.value(hit.item.spaceId);
    results.spaces = spaceHits(matches.spaceIds, limit, tx);
    return results;
}

QHash<QString, Item> LocalStore::itemsById(const QStringList& ids, SqliteTransaction& tx)
{
    static const QByteArray sql = rowsWithIdsSql("item");
    return decodedRows(sql, ids, tx, &StorePayload::tryDecodeItem);
}

QHash<QString, Space> LocalStore::spacesById(const QStringList& ids, SqliteTransaction& tx)
{
    static const QByteArray sql = rowsWithIdsSql("space");
    return decodedRows(sql, ids, tx, &StorePayload::tryDecodeSpace);
}

QHash<QString, QString> LocalStore::spaceNames(const QSet<QString>& ids, SqliteTransaction& tx)
{
    QHash<QString, QString> names;
    const QHash<QString, Space> spaces = spacesById(QStringList(ids.begin(), ids.end()), tx);
    for (auto space = spaces.cbegin(); space != spaces.cend(); ++space)
        names.insert(space.key(), space->name);
    return names;
}
