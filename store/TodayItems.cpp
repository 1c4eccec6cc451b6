#include "store/TodayItems.h"

#include "store/DueTally.h"
#include "store/ItemColumns.h"
#include "store/LocalStore.h"
#include "store/StorePayload.h"
#include "store/sqlite/SqliteDatabase.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>

#include <limits>

namespace today_items {

// The rows of the list's sections: open, due before ?6 or without a due time
// and not unscheduled, concerning ?1, assigned to ?2 when given (both as
// ItemColumns::audienceKey).
#define LISTED_ROWS                                                                                                   \
    " FROM item WHERE status = 'open' AND (dueAt < ?6 OR (dueAt IS NULL AND undated = 0))"                           \
    " AND (audience IS NULL OR instr(audience, ?1) > 0)"                                                              \
    " AND (?2 IS NULL OR (assigned IS NOT NULL AND instr(assigned, ?2) > 0))"

// Each section within space ?3: overdue before ?4 (save the repeating items
// of ?8, whose missed dates are forgiven: they stand with today's), today's
// up to ?5 save those of ?7, and the later ones up to ?6.
#define IN_SPACE "(?3 IS NULL OR spaceId = ?3)"
#define FORGIVEN "id IN (SELECT value FROM json_each(?8))"
#define OVERDUE IN_SPACE " AND dueAt < ?4 AND NOT " FORGIVEN
// On the timeline: one of ?7, or a plain item due before ?11.
#define ON_TIMELINE "(id IN (SELECT value FROM json_each(?7)) OR (?11 IS NOT NULL AND movable = 1 AND dueAt < ?11))"
#define TODAY IN_SPACE " AND ((dueAt >= ?4 AND dueAt < ?5) OR " FORGIVEN ") AND NOT " ON_TIMELINE
#define LATER IN_SPACE " AND dueAt >= ?5 AND dueAt < ?6"

#define TODAY_ALL IN_SPACE " AND ((dueAt >= ?4 AND dueAt < ?5) OR " FORGIVEN ")"
// The sections' dated rows are counted from the due times' tallies
// (DueTally), with the user as ?11, the assignee as ?12 and the space as ?13;
// the forgiven repeats, which stand with today's whatever their due time,
// are then moved from the overdue count to today's.
#define DUE_LISTED                                                                                                    \
    "status = 'open' AND (ifnull(audience, '') = '' OR instr(audience, ?11) > 0)"                                     \
    " AND (?12 IS NULL OR (assigned IS NOT NULL AND instr(assigned, ?12) > 0)) AND (?13 IS NULL OR spaceId = ?13)"
const char* const dueListed = DUE_LISTED;
const char* const duePlain = DUE_LISTED " AND movable = 1";
#undef DUE_LISTED
// The forgiven repeats, and the plain ones among them due before ?11.
const char* const forgivenCount =
    "SELECT count(*), count(CASE WHEN movable = 1 AND dueAt < ?11 THEN 1 END)" LISTED_ROWS " AND " IN_SPACE
    " AND " FORGIVEN;
// From their own index, which the planner would pass over for the wider
// one of the list, where they are not together.
const char* const undueCount = "SELECT count(*) FROM item INDEXED BY item_on_undue"
                               " WHERE status = 'open' AND dueAt IS NULL AND undated = 0"
                               " AND (audience IS NULL OR instr(audience, ?1) > 0)"
                               " AND (?2 IS NULL OR (assigned IS NOT NULL AND instr(assigned, ?2) > 0))";
// Today's rows named by the timeline (?7) that are not among the plain ones
// counted before ?11: found by their ids, not by a walk of the day.
#define NAMED_ONLY                                                                                                    \
    " AND id IN (SELECT value FROM json_each(?7)) AND NOT (?11 IS NOT NULL AND movable = 1 AND dueAt < ?11)"
const char* const namedToday = "SELECT count(*)" LISTED_ROWS NAMED_ONLY " AND " TODAY_ALL;
const char* const namedTodayUnforgiven =
    "SELECT count(*)" LISTED_ROWS NAMED_ONLY " AND " IN_SPACE " AND dueAt >= ?4 AND dueAt < ?5";
#undef NAMED_ONLY
#undef TODAY_ALL
// Due from the list's limit ?6 on, concerning ?1, assigned to ?2 when given, in space ?3.
const char* const upcomingRows = " FROM item WHERE status = 'open' AND dueAt >= ?6"
                                 " AND (audience IS NULL OR instr(audience, ?1) > 0)"
                                 " AND (?2 IS NULL OR (assigned IS NOT NULL AND instr(assigned, ?2) > 0))"
                                 " AND " IN_SPACE;
// The unscheduled rows, from the areas' tally the store's triggers keep of
// them (UndatedItems).
const char* const unscheduledCount = "SELECT ifnull(sum(n), 0) FROM area_tally"
                                     " WHERE (audience = '' OR instr(audience, ?1) > 0)"
                                     " AND (?2 IS NULL OR (assigned IS NOT NULL AND instr(assigned, ?2) > 0))";
// Of ?3, the open rows concerning ?1, assigned to ?2 when given: the whole
// list holds them whatever their due time.
const char* const listed = "SELECT id FROM item WHERE status = 'open' AND (audience IS NULL OR instr(audience, ?1) > 0)"
                           " AND (?2 IS NULL OR (assigned IS NOT NULL AND instr(assigned, ?2) > 0))"
                           " AND id IN (SELECT value FROM json_each(?3))";
// A section's rows as the list's index orders them (due time, creation
// time, id), so that a read stops after its first rows. The list puts
// favourite spaces first and then, when asked, important items: each such
// band is read on its own, in the index's order. Today's section without
// forgiven repeats leaves their test out, which would make the read sort
// the whole section.
const char* const sections[] = {LISTED_ROWS " AND " OVERDUE, LISTED_ROWS " AND " TODAY,
                                LISTED_ROWS " AND " LATER};
const char* const todayUnforgiven =
    LISTED_ROWS " AND " IN_SPACE " AND dueAt >= ?4 AND dueAt < ?5 AND NOT " ON_TIMELINE;
// Repeating items past their due time, found through the index of the
// repeating items rather than a walk of every due time before now; only
// they are decoded to learn whether a missed date is forgiven.
const char* const missedSeries = "SELECT payload FROM item WHERE id IN (SELECT id FROM item WHERE repeats = 1)"
                                 " AND status = 'open' AND dueAt < ?";

#undef LATER
#undef TODAY
#undef ON_TIMELINE
#undef OVERDUE
#undef FORGIVEN
#undef IN_SPACE
#undef LISTED_ROWS

// One band of a section: its favourite spaces (?9) or the others, its
// important items or the others, with the ?10 first rows in the list's
// order.
struct Band {
    std::optional<bool> favourite;
    std::optional<bool> important;
};

QByteArray bandRows(const char* section, const Band& band, bool newFirst)
{
    QByteArray inner = "SELECT id, dueAt, createdAt";
    inner += section;
    if (band.favourite)
        inner += *band.favourite ? " AND spaceId IN (SELECT value FROM json_each(?9))"
                                 : " AND spaceId NOT IN (SELECT value FROM json_each(?9))";
    if (band.important)
        inner += *band.important ? " AND important = 1" : " AND important = 0";
    const QByteArray order = newFirst ? " ORDER BY dueAt, createdAt DESC, id" : " ORDER BY dueAt, createdAt, id";
    QByteArray outer = QByteArray(order).replace("BY ", "BY page.").replace(", ", ", page.");
    return "SELECT row.payload FROM (" + inner + order + " LIMIT ?10) AS page JOIN item AS row ON row.id = page.id"
        + outer;
}

// The bands in the list's order: favourites first, then important ones.
QList<Band> bands(const TodayItems::Query& query)
{
    QList<std::optional<bool>> favourite{std::nullopt};
    if (!query.favoriteSpaceIds.isEmpty())
        favourite = {true, false};
    QList<std::optional<bool>> important{std::nullopt};
    if (query.importantFirst)
        important = {true, false};
    QList<Band> result;
    for (const std::optional<bool>& inFavourite : favourite) {
        for (const std::optional<bool>& isImportant : important)
            result.append({inFavourite, isImportant});
    }
    return result;
}

QString jsonList(const QStringList& texts)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(texts)).toJson(QJsonDocument::Compact));
}

QStringList forgiven(SqliteTransaction& tx, qint64 now)
{
    QStringList ids;
    for (SqliteQuery rows = tx.query(missedSeries, now); rows.next();) {
        const Item item = StorePayload::decodeItem(rows.blob(0));
        if (item.recurrence && item.recurrence->forgivesMiss())
            ids.append(item.id);
    }
    return ids;
}

}  // namespace today_items

bool TodayItems::sameCounts(const Query& a, const Query& b)
{
    Query other = b;
    other.excludedIds = a.excludedIds;
    other.plainOnTimelineBefore = a.plainOnTimelineBefore;
    other.rows = a.rows;
    return a == other;
}

TodayItems::Summary TodayItems::read(LocalStore& store, const Query& query, const Summary* counted)
{
    const QString who = ItemColumns::audienceKey(query.userId);
    const std::optional<QString> assigned =
        query.assignee ? std::optional<QString>(ItemColumns::audienceKey(*query.assignee)) : std::nullopt;
    const qint64 now = query.now.toMSecsSinceEpoch();
    const qint64 tomorrow = query.tomorrow.toMSecsSinceEpoch();
    const qint64 limit = query.limit.toMSecsSinceEpoch();
    const QString excluded = today_items::jsonList(query.excludedIds);
    const QString favourites = today_items::jsonList(query.favoriteSpaceIds);
    const std::optional<qint64> plainBefore = query.plainOnTimelineBefore
        ? std::optional<qint64>(query.plainOnTimelineBefore->toMSecsSinceEpoch())
        : std::nullopt;
    return store.database().read([&](SqliteTransaction& tx) {
        const QString forgiven = today_items::jsonList(today_items::forgiven(tx, now));
        const bool forgives = forgiven != QLatin1String("[]");
        // A statement takes as many parameters as its highest one: two for
        // the undue rows, ten for the first rows of a section other than
        // today's, or eleven (?10 unused when only counting).
        const auto answer = [](SqliteQuery rows, qint64* second) {
            if (!rows.next())
                return qint64(0);
            if (second)
                *second = rows.integer(1);
            return rows.integer(0);
        };
        const auto countOnTimeline = [&](const char* sql, qint64* second = nullptr) {
            return answer(tx.query(sql, who, assigned, query.spaceId, now, tomorrow, limit, excluded, forgiven,
                                  favourites, qint64(0), plainBefore),
                         second);
        };
        const auto dueCount = [&](const char* condition, qint64 from, qint64 until,
                                  const std::optional<QString>& spaceId) {
            return DueTally::count(tx, condition, from, until, who, assigned, spaceId);
        };
        // The forgiven repeats in the space, and the plain ones among them.
        qint64 forgivenPlain = 0;
        const qint64 forgivenRows = forgives ? countOnTimeline(today_items::forgivenCount, &forgivenPlain) : 0;
        const auto todayPlain = [&] {
            if (!plainBefore)
                return qint64(0);
            return dueCount(today_items::duePlain, now, std::min(*plainBefore, tomorrow), query.spaceId)
                + forgivenPlain;
        };
        Summary summary;
        if (counted) {
            summary.listed = counted->listed;
            summary.dueBeforeLimit = counted->dueBeforeLimit;
            summary.overdue.count = counted->overdue.count;
            summary.todayAll = counted->todayAll;
            summary.later.count = counted->later.count;
            summary.plainCountedBefore = counted->plainCountedBefore;
            summary.todayPlain = counted->todayPlain;
        } else {
            summary.overdue.count =
                dueCount(today_items::dueListed, DueTally::beforeAll, now, query.spaceId) - forgivenRows;
            summary.todayAll = dueCount(today_items::dueListed, now, tomorrow, query.spaceId) + forgivenRows;
            summary.todayPlain = todayPlain();
            summary.plainCountedBefore = query.plainOnTimelineBefore;
            summary.later.count = dueCount(today_items::dueListed, tomorrow, limit, query.spaceId);
            // The sections of every space part the items due before the limit.
            summary.dueBeforeLimit = query.spaceId
                ? dueCount(today_items::dueListed, DueTally::beforeAll, limit, std::nullopt)
                : summary.overdue.count + summary.todayAll + summary.later.count;
            // The list holds every open row: those due from the limit on
            // and those without a due time as well.
            const qint64 beyond =
                dueCount(today_items::dueListed, limit, std::numeric_limits<qint64>::max(), std::nullopt);
            const qint64 undue = answer(tx.query(today_items::undueCount, who, assigned), nullptr);
            const qint64 unscheduled = answer(tx.query(today_items::unscheduledCount, who, assigned), nullptr);
            summary.listed = summary.dueBeforeLimit + beyond + undue + unscheduled;
        }
        // The plain rows on the timeline as this query places them: those
        // of the counts when they were counted for the same moment.
        if (summary.plainCountedBefore != query.plainOnTimelineBefore) {
            summary.todayPlain = summary.todayAll > 0 ? todayPlain() : 0;
            summary.plainCountedBefore = query.plainOnTimelineBefore;
        }
        summary.today.count = summary.todayAll - summary.todayPlain;
        if (!query.excludedIds.isEmpty() && summary.todayAll > 0)
            summary.today.count -=
                countOnTimeline(forgives ? today_items::namedToday : today_items::namedTodayUnforgiven);
        Section* const parts[] = {&summary.overdue, &summary.today, &summary.later};
        const QList<today_items::Band> bands = today_items::bands(query);
        for (int part = 0; part < 3; ++part) {
            if (query.rows <= 0 || parts[part]->count == 0)
                continue;
            const bool unforgiven = part == 1 && !forgives;
            const char* section = unforgiven ? today_items::todayUnforgiven : today_items::sections[part];
            QList<Item>& first = parts[part]->first;
            for (const today_items::Band& band : bands) {
                const qint64 wanted = qint64(query.rows) - first.size();
                if (wanted <= 0)
                    break;
                const QByteArray sql = today_items::bandRows(section, band, query.newFirst);
                // Only today's section asks what is on the timeline.
                for (SqliteQuery rows = part == 1
                         ? tx.query(sql.constData(), who, assigned, query.spaceId, now, tomorrow, limit, excluded,
                                    forgiven, favourites, wanted, plainBefore)
                         : tx.query(sql.constData(), who, assigned, query.spaceId, now, tomorrow, limit, excluded,
                                    forgiven, favourites, wanted);
                     rows.next();)
                    first.append(StorePayload::decodeItem(rows.blob(0)));
            }
        }
        return summary;
    });
}

TodayItems::Section TodayItems::upcoming(LocalStore& store, const Query& query)
{
    const QString who = ItemColumns::audienceKey(query.userId);
    const std::optional<QString> assigned =
        query.assignee ? std::optional<QString>(ItemColumns::audienceKey(*query.assignee)) : std::nullopt;
    const qint64 limit = query.limit.toMSecsSinceEpoch();
    const QString favourites = today_items::jsonList(query.favoriteSpaceIds);
    return store.database().read([&](SqliteTransaction& tx) {
        Section section;
        section.count = DueTally::count(tx, today_items::dueListed, limit, std::numeric_limits<qint64>::max(), who,
                                        assigned, query.spaceId);
        for (const today_items::Band& band : today_items::bands(query)) {
            const qint64 wanted = qint64(query.rows) - section.first.size();
            if (section.count == 0 || wanted <= 0)
                break;
            const QByteArray sql = today_items::bandRows(today_items::upcomingRows, band, query.newFirst);
            // ?4, ?5, ?7 and ?8 are not used.
            for (SqliteQuery rows = tx.query(sql.constData(), who, assigned, query.spaceId, qint64(0), qint64(0),
                                             limit, QString(), QString(), favourites, wanted);
                 rows.next();)
                section.first.append(StorePayload::decodeItem(rows.blob(0)));
        }
        return section;
    });
}

TodayItems::Query TodayItems::upcomingPart(const Query& query)
{
    Query part = query;
    part.now = {};
    part.tomorrow = {};
    part.excludedIds.clear();
    part.plainOnTimelineBefore.reset();
    return part;
}

QSet<QString> TodayItems::listedIds(LocalStore& store, const Query& query, const QStringList& ids)
{
    if (ids.isEmpty())
        return {};
    const QString who = ItemColumns::audienceKey(query.userId);
    const std::optional<QString> assigned =
        query.assignee ? std::optional<QString>(ItemColumns::audienceKey(*query.assignee)) : std::nullopt;
    return store.database().read([&](SqliteTransaction& tx) {
        QSet<QString> held;
        for (SqliteQuery rows = tx.query(today_items::listed, who, assigned, today_items::jsonList(ids)); rows.next();)
            held.insert(rows.text(0));
        return held;
    });
}
