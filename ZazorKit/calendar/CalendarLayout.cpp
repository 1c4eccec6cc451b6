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

// A placed card: its key, lane and span in milliseconds.
struct Member {
    QString key;
    qint64 lane = 0;
    qint64 start = 0;
    qint64 end = 0;
};

// The lanes of the cluster being filled.
struct Cluster {
    QList<qint64> laneEnds;
    std::optional<QDateTime> start;
    std::optional<QDateTime> end;
    qint64 endMs = 0;
    // Each card in placement order.
    QList<Member> members;
};

// How many lanes from its own a member covers: its lane and each next one
// that no other member of the cluster holds while it lasts. A card of no
// length counts as lasting a moment, so a wider one never covers it.
qint64 spanOf(const Member& member, const Cluster& cluster)
{
    const auto overlaps = [&](const Member& other) {
        return other.start < std::max(member.end, member.start + 1)
            && member.start < std::max(other.end, other.start + 1);
    };
    qint64 span = 1;
    for (qint64 lane = member.lane + 1; lane < cluster.laneEnds.size(); ++lane, ++span) {
        const bool taken = std::any_of(cluster.members.cbegin(), cluster.members.cend(),
                                       [&](const Member& other) { return other.lane == lane && overlaps(other); });
        if (taken)
            break;
    }
    return span;
}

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
        cluster.members.append({card.entry->key, lane, card.start, card.end});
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
        for (const calendar_layout::Member& member : cluster.members)
            result.insert(member.key, {member.lane, cluster.laneEnds.size(), calendar_layout::spanOf(member, cluster)});
    });
    return result;
}

QList<CalendarGroup> calendarGroups(const QList<CalendarLayoutEntry>& entries)
{
    QList<CalendarGroup> result;
    calendar_layout::place(entries, [&](const calendar_layout::Cluster& cluster) {
        CalendarGroup group{{}, *cluster.start, *cluster.end, cluster.laneEnds.size()};
        for (const auto& member : cluster.members)
            group.keys.append(member.key);
        result.append(group);
    });
    return result;
}
