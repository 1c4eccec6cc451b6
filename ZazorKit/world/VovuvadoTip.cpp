/*
 * Reduces items to the few facts the tip depends on, then scans them once for the earliest overdue
 * one.
 */
#include "ZazorKit/world/VovuvadoTip.h"

#include "ZazorKit/tasks/Calendar.h"
#include "api/records/Item.h"

namespace VovuvadoTip {

Entry entryOf(const Item& item)
{
    return {item.status == ItemStatus::open, item.dueAt,
            !item.recurrence && !item.startAt && !item.schedule};
}

std::optional<qsizetype> pick(const QList<Entry>& entries, const QDateTime& now)
{
    std::optional<qsizetype> best;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        if (!entry.open || !entry.plain || !entry.due || !(*entry.due < now))
            continue;
        // The strict comparison keeps the earlier entry when two are due at the same moment.
        if (!best || *entry.due < *entries[*best].due)
            best = i;
    }
    return best;
}

std::optional<Item> pick(const QList<Item>& items, const QDateTime& now)
{
    QList<Entry> entries;
    entries.reserve(items.size());
    for (const Item& item : items)
        entries.append(entryOf(item));
    const std::optional<qsizetype> index = pick(entries, now);
    if (!index)
        return std::nullopt;
    // There is one entry per item in the same order, so the index fits both lists.
    return items[*index];
}

QDateTime nextMorning(const QDateTime& date, const Calendar& calendar)
{
    // Going through the start of the day makes 00:10 and 23:30 of one date give the same morning.
    // A calendar step without a result falls back to the value before it.
    const QDateTime base = calendar.addingDays(1, calendar.startOfDay(date)).value_or(date);
    return calendar.settingTime(base, 9, 0, 0).value_or(base);
}

}  // namespace VovuvadoTip
