/*
 * Turns items into calendar entries for a time range. Both `entries` overloads go through
 * `expandAll`, which filters items by scope and passes one shared `Collector` to `expandItem` for
 * each that is left. Occurrences are searched for by their times before edits, in a window widened
 * by what the edits can shift, and the collector then tests the edited times against the real
 * range. Entries come out in item order, not sorted by time.
 */
#include "ZazorKit/calendar/CalendarExpand.h"

#include "ZazorKit/calendar/SeriesClock.h"
#include "api/client/ZazorClient.h"

#include <algorithm>
#include <cmath>

namespace calendar_expand_entries {

using CalendarExpand::Occurrence;

// The filters add up: an item must pass each one that is set, and an unset one lets everything
// through. A space filter that is set but empty lets nothing through.
bool inScope(const Item& item, const CalendarExpand::Scope& scope)
{
    if (scope.spaceIds && !scope.spaceIds->contains(item.spaceId))
        return false;
    if (scope.mine && !item.isAssigned(*scope.mine))
        return false;
    return !scope.viewer || item.concerns(*scope.viewer);
}

// The entries of a range as they are made: those whose own (edited) times
// touch the range, each key once, the first made staying.
class Collector {
public:
    // Only references to the bounds are kept, so both must outlive the collector. `expected` is a
    // capacity hint, not a limit.
    Collector(const QDateTime& from, const QDateTime& to, qsizetype expected) : from_(from), to_(to)
    {
        seen_.reserve(expected);
        entries_.reserve(expected);
    }

    bool inRange(const Occurrence& moved) const
    {
        // Both bounds are inclusive. Without a start, the due time alone must lie in the range.
        // For a range of 09:30 to 12:00, a span of 09:00 to 10:00 counts, since it ends after
        // 09:30 and starts before 12:00.
        return moved.dueAt >= from_ && moved.startAt.value_or(moved.dueAt) <= to_;
    }
    // False when the key was taken already.
    bool take(const QString& key)
    {
        // Inserting a key that is already there leaves the size unchanged, so one insertion both
        // tests and claims it.
        const qsizetype before = seen_.size();
        seen_.insert(key);
        return seen_.size() != before;
    }
    void add(CalendarEntry&& entry) { entries_.append(std::move(entry)); }
    // Moves the list out, so this is called once, after the last `add`.
    QList<CalendarEntry> entries() { return std::move(entries_); }

private:
    const QDateTime& from_;
    const QDateTime& to_;
    QSet<QString> seen_;
    QList<CalendarEntry> entries_;
};

// What every entry of one item shares, worked out once per item.
CalendarEntry itemRow(const Item& item)
{
    CalendarEntry entry;
    entry.itemId = item.id;
    entry.title = item.title;
    entry.type = toRaw(item.type);
    entry.spaceId = item.spaceId;
    entry.recurring = item.recurrence.has_value();
    entry.slot = item.schedule.has_value();
    entry.important = item.isImportant();
    entry.assigneeUserIds = item.assignedUserIds();
    entry.version = item.version;
    return entry;
}

// The entries of an item's occurrences: one for a plain item, else one per
// slot of the occurrence's day, each keyed by its due time before edits. A
// completed item's times are not edited.
class ItemEntries {
public:
    ItemEntries(const Item& item, Collector& out)
        : item_(item), edits_(item.calendarEdits.value_or(QList<CalendarEdit>())), row_(itemRow(item)), out_(out)
    {
    }

    const QList<CalendarEdit>& edits() const { return edits_; }

    // `moved`: the occurrence after its edits, when already worked out.
    void add(const Occurrence& occurrence, const std::optional<Occurrence>& moved, bool done, bool current)
    {
        if (!item_.schedule) {
            // The key comes from the due time before edits, while `moved` supplies the times to
            // show.
            add(occurrence.dueAt, moved ? *moved : edit(occurrence, done), done, current);
            return;
        }
        const QString day = CalendarExpand::scheduleDay(*item_.schedule, occurrence.dueAt);
        // With a schedule, `moved` is not used: each slot is edited from its own times. All slots
        // of the day share `done` and `current`.
        for (const Occurrence& slot : CalendarExpand::slots(*item_.schedule, day))
            add(slot.dueAt, edit(slot, done), done, current);
    }

private:
    Occurrence edit(const Occurrence& occurrence, bool done) const
    {
        return done ? occurrence : CalendarExpand::edited(occurrence.dueAt, occurrence.startAt, edits_);
    }

    void add(const QDateTime& due, const Occurrence& moved, bool done, bool current)
    {
        // Tested before the key is taken, so a row outside the range does not use up its key.
        if (!out_.inRange(moved))
            return;
        QString key;
        key.reserve(row_.itemId.size() + 25);
        // Built from the unedited due time, so moving an occurrence by an edit does not change its
        // key.
        key.append(row_.itemId).append(u':').append(ZazorClient::encodeDate(due));
        if (!out_.take(key))
            return;
        CalendarEntry entry = row_;
        entry.key = std::move(key);
        entry.done = done;
        entry.startAt = moved.startAt;
        entry.dueAt = moved.dueAt;
        entry.current = current;
        entry.occurrenceAt = due;
        out_.add(std::move(entry));
    }

    const Item& item_;
    const QList<CalendarEdit> edits_;
    const CalendarEntry row_;
    Collector& out_;
};

void expandItem(Collector& out, const Item& item, const QDateTime& from, const QDateTime& to, const QDateTime& now,
                const QTimeZone& zone)
{
    // A recurrence base, where there is one, takes precedence over the item's own times as the
    // anchor. Without an anchor due time the item yields nothing.
    const std::optional<QDateTime> anchorDue = item.recurrenceBase ? item.recurrenceBase->dueAt : item.dueAt;
    if (!anchorDue)
        return;
    const std::optional<QDateTime> anchorStart =
        item.recurrenceBase ? item.recurrenceBase->startAt : item.startAt;
    if (item.isDone()) {
        // A completed recurring item gives no entries here. A plain one is judged by its due time
        // alone, so one due after `to` is left out even if it starts within the range.
        if (item.recurrence || *anchorDue < from || *anchorDue > to)
            return;
        ItemEntries(item, out).add({*anchorDue, item.startAt}, std::nullopt, true, false);
        return;
    }
    ItemEntries entries(item, out);
    double margin = 0;
    double longest = 0;
    for (const CalendarEdit& edit : entries.edits()) {
        // Absolute shifts are summed as the worst case, whichever edits apply to an occurrence.
        // Edits of +2 h and -30 min give a margin of 9000 s, or 2.5 h, on each side.
        margin += std::abs(edit.deltaMs) / 1000.0;
        if (edit.durationMs)
            longest = std::max(longest, *edit.durationMs / 1000.0);
    }
    const QDateTime windowFrom = from.addMSecs(-qRound64(margin * 1000));
    // The far side also gets the longest edited duration, because an occurrence due after `to`
    // still counts if its start reaches back into the range. With a margin of 2.5 h and a duration
    // of 1 h, the search runs 3.5 h past `to`.
    const QDateTime windowTo = to.addMSecs(qRound64((margin + longest) * 1000));
    const std::optional<Recurrence> rule =
        item.recurrence ? std::optional(SeriesClock::zoned(*item.recurrence, zone)) : std::nullopt;
    const QList<Occurrence> found = CalendarExpand::occurrences(*anchorDue, anchorStart, rule, windowFrom, windowTo,
                                                                CalendarExpand::maxOccurrencesPerItem);
    for (const Occurrence& occurrence : found) {
        // Compared before edits, so the current occurrence is still recognised when an edit moves
        // it.
        const bool current = occurrence.dueAt == *anchorDue;
        std::optional<Occurrence> moved;
        if (!current) {
            // Occurrences other than the current one that now lie in the past are gone.
            moved = CalendarExpand::edited(occurrence.dueAt, occurrence.startAt, entries.edits());
            // The edited due time decides: with `now` at 10:00, an occurrence due at 09:00 but
            // moved to 12:00 stays. One due exactly at `now` stays too.
            if (moved->dueAt < now)
                continue;
        }
        entries.add(occurrence, moved, false, current);
    }
}

} // namespace calendar_expand_entries

namespace calendar_expand_entries {

// `read` turns a list element into an `Item` reference, so lists of values and of pointers share
// this loop. The single collector makes keys unique across all items, not just within one.
template <class Items, class Read>
QList<CalendarEntry> expandAll(const Items& items, Read read, const QDateTime& from, const QDateTime& to,
                               const QDateTime& now, const CalendarExpand::Scope& scope, const QTimeZone& zone)
{
    Collector collector(from, to, qsizetype(items.size()));
    for (const auto& each : items) {
        const Item& item = read(each);
        if (inScope(item, scope))
            expandItem(collector, item, from, to, now, zone);
    }
    return collector.entries();
}

} // namespace calendar_expand_entries

QList<CalendarEntry> CalendarExpand::entries(const QList<Item>& items, const QDateTime& from,
                                             const QDateTime& to, const QDateTime& now, const Scope& scope,
                                             const QTimeZone& zone)
{
    return calendar_expand_entries::expandAll(
        items, [](const Item& item) -> const Item& { return item; }, from, to, now, scope, zone);
}

// The pointers must not be null: each is dereferenced before the scope is checked.
QList<CalendarEntry> CalendarExpand::entries(const std::vector<const Item*>& items, const QDateTime& from,
                                             const QDateTime& to, const QDateTime& now, const Scope& scope,
                                             const QTimeZone& zone)
{
    return calendar_expand_entries::expandAll(
        items, [](const Item* item) -> const Item& { return *item; }, from, to, now, scope, zone);
}
