#include "ZazorKit/calendar/CalendarLayout.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace calendar_layout {

// Texts in the order of their Unicode scalar values, canonically equivalent
// texts being equal. UTF-16 order differs from it only for the code units
// from U+D800 up, which are moved into place.
int scalarOrder(QChar c)
{
    const int unit = c.unicode();
    if (unit >= 0xE000)
        return unit - 0x800;
    if (unit >= 0xD800)
        return unit + 0x2000;
    return unit;
}

bool needsNormalising(const QString& text)
{
    // Below U+0300 nothing combines or decomposes.
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() >= 0x300; });
}

bool scalarLess(const QString& a, const QString& b)
{
    return std::lexicographical_compare(a.cbegin(), a.cend(), b.cbegin(), b.cend(),
                                        [](QChar x, QChar y) { return scalarOrder(x) < scalarOrder(y); });
}

// A card as it is placed: its start and end in milliseconds, and its key in
// the form keys are ordered by.
struct Card {
    const CalendarLayoutEntry* entry;
    qint64 start;
    qint64 end;
    QString orderKey;
};

// The lanes of the cluster being filled.
struct Cluster {
    QList<qint64> laneEnds;
    std::optional<QDateTime> start;
    std::optional<QDateTime> end;
    qint64 endMs = 0;
    // Key and lane of each card, in placement order.
    QList<std::pair<QString, qint64>> members;
};

// Walks the cards by start, then key, and hands every finished cluster to `close`.
template <class Close> void place(const QList<CalendarLayoutEntry>& entries, Close close)
{
    std::vector<Card> cards;
    cards.reserve(size_t(entries.size()));
    for (const CalendarLayoutEntry& entry : entries) {
        cards.push_back({&entry, entry.start.toMSecsSinceEpoch(), entry.end.toMSecsSinceEpoch(),
                         needsNormalising(entry.key) ? entry.key.normalized(QString::NormalizationForm_C)
                                                     : entry.key});
    }
    std::stable_sort(cards.begin(), cards.end(), [](const Card& a, const Card& b) {
        if (a.start != b.start)
            return a.start < b.start;
        return scalarLess(a.orderKey, b.orderKey);
    });
    Cluster cluster;
    for (const Card& card : cards) {
        if (cluster.end && card.start >= cluster.endMs) {
            close(cluster);
            cluster = Cluster();
        }
        qint64 lane = 0;
        while (lane < cluster.laneEnds.size() && cluster.laneEnds[lane] > card.start)
            ++lane;
        if (lane < cluster.laneEnds.size())
            cluster.laneEnds[lane] = card.end;
        else
            cluster.laneEnds.append(card.end);
        cluster.members.append({card.entry->key, lane});
        if (!cluster.end || card.end > cluster.endMs) {
            cluster.end = card.entry->end;
            cluster.endMs = card.end;
        }
        if (!cluster.start)
            cluster.start = card.entry->start;
    }
    if (!cluster.members.isEmpty())
        close(cluster);
}

} // namespace calendar_layout

QHash<QString, CalendarColumn> calendarColumns(const QList<CalendarLayoutEntry>& entries)
{
    QHash<QString, CalendarColumn> result;
    result.reserve(entries.size());
    calendar_layout::place(entries, [&](const calendar_layout::Cluster& cluster) {
        for (const auto& [key, lane] : cluster.members)
            result.insert(key, {lane, cluster.laneEnds.size()});
    });
    return result;
}

QList<CalendarGroup> calendarGroups(const QList<CalendarLayoutEntry>& entries)
{
    QList<CalendarGroup> result;
    calendar_layout::place(entries, [&](const calendar_layout::Cluster& cluster) {
        CalendarGroup group{{}, *cluster.start, *cluster.end, cluster.laneEnds.size()};
        for (const auto& member : cluster.members)
            group.keys.append(member.first);
        result.append(group);
    });
    return result;
}
