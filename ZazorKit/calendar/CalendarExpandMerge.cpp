#include "ZazorKit/calendar/CalendarExpand.h"

#include <QtCore/QHash>

#include <algorithm>
#include <vector>

namespace calendar_expand_merge {

// What the service says of a key: its first booking count, and whether any
// of its rows marks a guest event.
struct ServerNote {
    std::optional<qint64> booked;
    bool guest = false;
};

QHash<QString, ServerNote> notes(const QList<CalendarEntry>& server)
{
    QHash<QString, ServerNote> byKey;
    byKey.reserve(server.size());
    for (const CalendarEntry& row : server) {
        if (!row.booked && !row.isGuestEvent)
            continue;
        ServerNote& note = byKey[row.key];
        if (!note.booked)
            note.booked = row.booked;
        note.guest = note.guest || row.isGuestEvent;
    }
    return byKey;
}

// Whether a service row of a key the device has not made stays: rows of
// items the device does not expand, and what only the service knows of the
// others.
bool serverRowStays(const CalendarEntry& row, const QSet<QString>& localItemIds)
{
    return localItemIds.isEmpty() || !localItemIds.contains(row.itemId) || row.bookingId
        || (row.done && row.recurring);
}

// A row chosen for the result: where it comes from and when it is due.
struct Chosen {
    qint64 due;
    CalendarEntry* local;
    const CalendarEntry* server;
};

} // namespace calendar_expand_merge

QList<CalendarEntry> CalendarExpand::merge(QList<CalendarEntry> local, const QList<CalendarEntry>& server,
                                           const QSet<QString>& localItemIds)
{
    using calendar_expand_merge::Chosen;
    const auto notes = calendar_expand_merge::notes(server);
    // Every key taken so far: all local keys first, so that a service row
    // never stands for one of them, then the service's own.
    QSet<QString> taken;
    taken.reserve(local.size() + server.size());
    std::vector<Chosen> chosen;
    chosen.reserve(size_t(local.size() + server.size()));
    for (CalendarEntry& row : local) {
        if (taken.contains(row.key))
            continue;
        taken.insert(row.key);
        chosen.push_back({row.dueAt.toMSecsSinceEpoch(), &row, nullptr});
    }
    for (const CalendarEntry& row : server) {
        if (taken.contains(row.key) || !calendar_expand_merge::serverRowStays(row, localItemIds))
            continue;
        taken.insert(row.key);
        chosen.push_back({row.dueAt.toMSecsSinceEpoch(), nullptr, &row});
    }
    // Local rows come first among equal due times, each side in its own order.
    std::stable_sort(chosen.begin(), chosen.end(), [](const Chosen& a, const Chosen& b) { return a.due < b.due; });

    QList<CalendarEntry> merged;
    merged.reserve(qsizetype(chosen.size()));
    for (const Chosen& pick : chosen) {
        if (pick.server) {
            merged.append(*pick.server);
            continue;
        }
        CalendarEntry& row = *pick.local;
        const auto note = notes.constFind(row.key);
        if (note != notes.cend()) {
            if (note->booked)
                row.booked = note->booked;
            row.isGuestEvent = row.isGuestEvent || note->guest;
        }
        merged.append(std::move(row));
    }
    return merged;
}
