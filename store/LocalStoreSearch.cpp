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

// One row of the full-text index: its rowid and the columns of its content.
struct IndexRow {
    qint64 rowid = 0;
    QString kind;
    QString refId;
    QString stepId;
};

struct BestMatch {
    QString kind;
    QString stepId;
};

// What the index matched, in its relevance order: the spaces and the items,
// each once where its best-ranked row stands, and each item's best match.
struct RankedMatches {
    QStringList spaceIds;
    QSet<QString> spaces;
    QStringList itemIds;
    QHash<QString, BestMatch> best;

    // Takes the next row in rank order.
    void take(const IndexRow& row)
    {
        if (row.kind == QLatin1String("space")) {
            if (!spaces.contains(row.refId)) {
                spaces.insert(row.refId);
                spaceIds.append(row.refId);
            }
            return;
        }
        const BestMatch match{row.kind, row.kind == QLatin1String("item_step") ? row.stepId : QString()};
        const auto found = best.find(row.refId);
        if (found == best.end()) {
            itemIds.append(row.refId);
            best.insert(row.refId, match);
        } else if (matchRank(row.kind) < matchRank(found->kind)) {
            *found = match;
        }
    }
};

// The ids a read asks for at once: one "?" each keeps far below SQLite's
// limit of bound values, which a common word's thousands of matches would
// pass in one statement.
constexpr qsizetype idsPerRead = 64;

// "<select> WHERE <column> IN (?,…,?)" with idsPerRead places, the same
// text for every read (prepared once).
QByteArray inBlockSql(const char* select, const char* column)
{
    QByteArray sql = QByteArray(select) + " WHERE " + column + " IN (?";
    for (qsizetype at = 1; at < idsPerRead; ++at)
        sql += ",?";
    return sql + ")";
}

// Runs `sql` (made by inBlockSql) over `values` one block at a time, handing
// each row to `take`; a shorter block repeats its last value in the places
// left.
template <class Value, class Take>
void readInBlocks(const QByteArray& sql, const QList<Value>& values, SqliteTransaction& tx, Take take)
{
    for (qsizetype from = 0; from < values.size(); from += idsPerRead) {
        SqliteQuery rows = tx.query(sql.constData());
        for (qsizetype at = 0; at < idsPerRead; ++at)
            rows.bind(int(at) + 1, values.at(std::min(from + at, values.size() - 1)));
        while (rows.next())
            take(rows);
    }
}

// The stored rows of `ids` whose payload decodes, by id.
template <class Record>
QHash<QString, Record> decodedRows(const QByteArray& sql, const QStringList& ids, SqliteTransaction& tx,
                                   std::optional<Record> (*decode)(const QByteArray&))
{
    QHash<QString, Record> records;
    readInBlocks(sql, ids, tx, [&](const SqliteQuery& row) {
        if (std::optional<Record> record = decode(row.blob(1)))
            records.insert(row.text(0), std::move(*record));
    });
    return records;
}

IndexRow indexRow(const SqliteQuery& row)
{
    return {row.integer(0), row.text(1), row.text(2), row.text(3)};
}

// The index's own table of row contents (FTS5 keeps the columns of rowid N
// in row N of it, as c0 kind, c1 refId, c2 stepId): reading it by rowid
// costs a lookup, where the full-text cursor would seek and copy every row.
constexpr const char* contentColumns = "SELECT id, c0, c1, c2 FROM search_index_content";

// The contents of the index rows `rowids`, in that order.
QList<IndexRow> indexRows(const QList<qint64>& rowids, SqliteTransaction& tx)
{
    static const QByteArray sql = inBlockSql(contentColumns, "id");
    QHash<qint64, IndexRow> byRowid;
    readInBlocks(sql, rowids, tx, [&](const SqliteQuery& row) { byRowid.insert(row.integer(0), indexRow(row)); });
    QList<IndexRow> rows;
    for (const qint64 rowid : rowids) {
        if (const auto found = byRowid.constFind(rowid); found != byRowid.cend())
            rows.append(*found);
    }
    return rows;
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

// The search's pass over the ranked matches. The full-text statement hands
// out rowids only: once the index has ranked its matches, stepping through
// them costs next to nothing, while reading each row's columns through it
// would cost a seek and a copy per row, most of a common word's search. The
// contents are read from the top a block at a time, with the items they
// name, until `limit` items that are not done are in hand: a row further
// down can put no item before those. It can still give a shown item a
// better match or add a space, so the rows that could (found by their
// reference) are picked out of the rowids that follow.
class RankedWalk {
public:
    RankedWalk(const QString& query, int limit, SqliteTransaction& tx)
        : limit_(limit),
          tx_(tx),
          ranked_(tx.query("SELECT rowid FROM search_index WHERE search_index MATCH ? ORDER BY rank", query))
    {
    }

    SearchResults run()
    {
        while (open_ < limit_ && readBlock()) {
        }
        if (more_)
            takeLaterRows();
        SearchResults results;
        results.items = itemHits();
        results.spaces = spaceHits();
        return results;
    }

private:
    // Reads the contents of the next block of ranked rows and the items
    // they name first; false once no row is left.
    bool readBlock()
    {
        QList<qint64> block;
        while (block.size() < idsPerRead && (more_ = ranked_.next()))
            block.append(ranked_.integer(0));
        if (block.isEmpty())
            return false;
        for (const IndexRow& row : indexRows(block, tx_))
            matches_.take(row);
        const QStringList fresh = matches_.itemIds.mid(itemsRead_);
        itemsRead_ = matches_.itemIds.size();
        const QHash<QString, Item> found = LocalStore::itemsById(fresh, tx_);
        for (auto item = found.cbegin(); item != found.cend(); ++item) {
            open_ += item->isDone() ? 0 : 1;
            items_.insert(item.key(), *item);
        }
        return more_;
    }

    // The rows below the walk that change the answer when they match: a
    // better match of a shown item, and the row of a stored space not
    // found yet. Every other row there names an item that would come after
    // the shown ones, or repeats what is known.
    void takeLaterRows()
    {
        QStringList improvable;
        for (const QString& id : shownOpenIds()) {
            if (matches_.best.value(id).kind != QLatin1String("item_title"))
                improvable.append(id);
        }
        QHash<qint64, IndexRow> pending;
        static const QByteArray byReference = inBlockSql(contentColumns, "c1");
        readInBlocks(byReference, improvable, tx_, [&](const SqliteQuery& found) {
            IndexRow row = indexRow(found);
            const auto best = matches_.best.constFind(row.refId);
            if (row.kind != QLatin1String("space") && best != matches_.best.cend()
                && matchRank(row.kind) < matchRank(best->kind))
                pending.insert(row.rowid, std::move(row));
        });
        if (limit_ > 0) {
            for (SqliteQuery found = tx_.query("SELECT id, c0, c1, c2 FROM search_index_content"
                                               " WHERE c1 IN (SELECT id FROM space) AND c0 = 'space'");
                 found.next();) {
                IndexRow row = indexRow(found);
                if (!matches_.spaces.contains(row.refId))
                    pending.insert(row.rowid, std::move(row));
            }
        }
        while (!pending.isEmpty() && ranked_.next()) {
            if (const auto row = pending.constFind(ranked_.integer(0)); row != pending.cend()) {
                matches_.take(*row);
                pending.erase(row);
            }
        }
    }

    // The first `limit` items read that are not done, in rank order.
    QStringList shownOpenIds() const
    {
        QStringList ids;
        for (qsizetype at = 0; at < itemsRead_ && ids.size() < limit_; ++at) {
            const QString& id = matches_.itemIds.at(at);
            if (const auto item = items_.constFind(id); item != items_.cend() && !item->isDone())
                ids.append(id);
        }
        return ids;
    }

    // The shown items in rank order, the done ones after the others, cut to
    // `limit`. An id whose row is missing or does not decode is left out.
    QList<SearchResults::ItemHit> itemHits() const
    {
        QList<SearchResults::ItemHit> open;
        QList<SearchResults::ItemHit> done;
        for (qsizetype at = 0; at < itemsRead_; ++at) {
            const QString& id = matches_.itemIds.at(at);
            const auto item = items_.constFind(id);
            if (item == items_.cend())
                continue;
            QList<SearchResults::ItemHit>& group = item->isDone() ? done : open;
            if (group.size() < limit_)
                group.append({*item, QString(), matchOf(matches_.best.value(id), *item)});
        }
        open.append(done);
        return open.mid(0, limit_);
    }

    QList<SearchResults::SpaceHit> spaceHits() const
    {
        QList<SearchResults::SpaceHit> hits;
        const QStringList& ids = matches_.spaceIds;
        for (qsizetype from = 0; from < ids.size() && hits.size() < limit_; from += idsPerRead) {
            const QStringList block = ids.mid(from, idsPerRead);
            const QHash<QString, Space> spaces = LocalStore::spacesById(block, tx_);
            for (const QString& id : block) {
                const auto space = spaces.constFind(id);
                if (space != spaces.cend() && hits.size() < limit_)
                    hits.append({*space});
            }
        }
        return hits;
    }

    const int limit_;
    SqliteTransaction& tx_;
    SqliteQuery ranked_;
    // Whether the ranked statement may have rows left.
    bool more_ = true;
    RankedMatches matches_;
    // The stored items of the first itemsRead_ ids of matches_.itemIds
    // that decode, and how many of them are not done.
    QHash<QString, Item> items_;
    qsizetype itemsRead_ = 0;
    int open_ = 0;
};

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
    SearchResults results = RankedWalk(query, limit, tx).run();
    QSet<QString> shownSpaceIds;
    for (const SearchResults::ItemHit& hit : std::as_const(results.items))
        shownSpaceIds.insert(hit.item.spaceId);
    const QHash<QString, QString> names = spaceNames(shownSpaceIds, tx);
    for (SearchResults::ItemHit& hit : results.items)
        hit.spaceName = names.value(hit.item.spaceId);
    return results;
}

QHash<QString, Item> LocalStore::itemsById(const QStringList& ids, SqliteTransaction& tx)
{
    static const QByteArray sql = inBlockSql("SELECT id, payload FROM item", "id");
    return decodedRows(sql, ids, tx, &StorePayload::tryDecodeItem);
}

QHash<QString, Space> LocalStore::spacesById(const QStringList& ids, SqliteTransaction& tx)
{
    static const QByteArray sql = inBlockSql("SELECT id, payload FROM space", "id");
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
