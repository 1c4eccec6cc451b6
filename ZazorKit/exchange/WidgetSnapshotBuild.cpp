// Building a fresh snapshot from the application's items and spaces. Pure:
// the instant and the calendar are passed in, and equal inputs give equal
// snapshots (every list order is fully determined).
#include "ZazorKit/exchange/WidgetSnapshot.h"

#include "ZazorKit/tasks/Calendar.h"
#include "ZazorKit/tasks/ItemTime.h"
#include "ZazorKit/tasks/SmartList.h"
#include "ZazorKit/world/IslandResolve.h"
#include "ZazorKit/world/VovuvadoTip.h"
#include "api/records/Item.h"
#include "api/records/Space.h"

#include <QtCore/QSet>

#include <algorithm>

namespace widget_snapshot_build {

using Entry = WidgetSnapshot::Entry;

// The inputs shared by the list functions during one build. The calendar is held by reference, so
// a Context must not outlive the calendar given to build(). The day runs from todayStart,
// included, to tomorrowStart, excluded.
struct Context {
    const Calendar& calendar;
    QHash<QString, QString> spaceNames;
    QDateTime todayStart;
    QDateTime tomorrowStart;
    std::optional<QString> ownerId;
};

Entry entryOf(const Item& item, const Context& context, bool doneList)
{
    Entry entry;
    entry.id = item.id;
    entry.title = item.title;
    // An item whose space is not among the given ones keeps its entry and merely has no place.
    if (const auto name = context.spaceNames.constFind(item.spaceId); name != context.spaceNames.cend())
        entry.place = *name;
    entry.dueAt = item.dueAt;
    entry.startAt = item.startAt;
    // Looks at the due time alone: an item with only a start time gets false.
    entry.hasClock = item.dueAt && ItemTime::hasClock(*item.dueAt, context.calendar);
    // Measured against the start of the day, not the current time: an item due at 09:00 is not
    // overdue at 18:00 the same day, but one due at 23:59 the day before is. Entries of the done
    // list are never overdue.
    entry.overdue = !doneList && item.dueAt && *item.dueAt < context.todayStart;
    entry.done = doneList;
    entry.completedAt = item.completedAt;
    entry.version = item.version;
    entry.ownerId = context.ownerId;
    // Set to true or false for every built entry: true only for an item without recurrence, start
    // time or schedule.
    entry.canMoveToMorning = !item.recurrence && !item.startAt && !item.schedule;
    return entry;
}

QList<Entry> openList(const QList<Item>& items, const Context& context)
{
    QList<Item> chosen;
    for (const Item& item : items) {
        // There is no lower bound, so overdue items belong here too. The upper bound is the exact
        // complement of the test in upcomingList: an unfinished item due precisely at
        // tomorrowStart goes there, and none lands in both.
        if (item.status != ItemStatus::done && item.dueAt && *item.dueAt < context.tomorrowStart)
            chosen.append(item);
    }
    // The id breaks ties between equal due times, so the order does not depend on the order of
    // `items`. Sorting by due time also puts every overdue entry ahead of the day's own.
    std::stable_sort(chosen.begin(), chosen.end(), [](const Item& a, const Item& b) {
        return *a.dueAt != *b.dueAt ? *a.dueAt < *b.dueAt : a.id < b.id;
    });
    QList<Entry> entries;
    for (const Item& item : chosen)
        entries.append(entryOf(item, context, false));
    return entries;
}

QList<Entry> doneTodayList(const QList<Item>& items, const Context& context)
{
    QList<Item> chosen;
    for (const Item& item : items) {
        const bool today = item.completedAt && *item.completedAt >= context.todayStart
                        && *item.completedAt < context.tomorrowStart;
        // A recurring item counts by its completion time even when its status is not done. It can
        // therefore also appear in openList if its due time falls before tomorrow.
        if (today && (item.status == ItemStatus::done || item.recurrence))
            chosen.append(item);
    }
    // Latest completion first. Items completed at the same instant keep their order from `items`,
    // which is why the sort has to be stable.
    std::stable_sort(chosen.begin(), chosen.end(),
                     [](const Item& a, const Item& b) { return *a.completedAt > *b.completedAt; });
    QList<Entry> entries;
    for (const Item& item : chosen)
        entries.append(entryOf(item, context, true));
    return entries;
}

QList<Entry> tipList(const QList<Item>& items, const QDateTime& now, const Context& context)
{
    QList<Item> pool;
    for (const Item& item : items) {
        if (item.status == ItemStatus::open)
            pool.append(item);
    }
    QList<Entry> tips;
    // At most three tips, fewer when the pool yields no more. Each pick is removed by id before
    // the next round; otherwise the same item could be picked again.
    while (tips.size() < 3) {
        const std::optional<Item> tip = VovuvadoTip::pick(pool, now);
        if (!tip)
            break;
        tips.append(entryOf(*tip, context, false));
        pool.removeIf([&](const Item& item) { return item.id == tip->id; });
    }
    return tips;
}

// Keeps the order of `items` without sorting, and cutUpcoming preserves that order when it
// shortens the list.
QList<Entry> upcomingList(const QList<Item>& items, const Context& context)
{
    QList<Entry> entries;
    for (const Item& item : items) {
        if (item.status != ItemStatus::done && item.dueAt && *item.dueAt >= context.tomorrowStart)
            entries.append(entryOf(item, context, false));
    }
    return entries;
}

QList<Entry> unscheduledList(const QList<Item>& items, const std::optional<QString>& me, const Context& context)
{
    QList<Item> chosen;
    for (const Item& item : items) {
        if (SmartList(SmartList::unscheduled).matches(item, me))
            chosen.append(item);
    }
    // Newest first, with the greater id first among items created at the same instant.
    std::stable_sort(chosen.begin(), chosen.end(), [](const Item& a, const Item& b) {
        return a.createdAt != b.createdAt ? a.createdAt > b.createdAt : a.id > b.id;
    });
    QList<Entry> entries;
    for (const Item& item : chosen)
        entries.append(entryOf(item, context, false));
    return entries;
}

std::optional<WidgetSnapshot::Island> islandOf(const QList<Space>& spaces)
{
    // Needed before the fallback below, since first() requires a list that is not empty.
    if (spaces.isEmpty())
        return std::nullopt;
    // Takes the first personal space whoever owns it, unlike captureSpace, which also checks the
    // owner.
    const auto personal = std::find_if(spaces.begin(), spaces.end(),
                                       [](const Space& s) { return s.kind == QStringLiteral("personal"); });
    const Space& chosen = personal != spaces.end() ? *personal : spaces.first();
    const ResolvedIsland resolved = IslandResolve::resolve(chosen.id, chosen.kind, chosen.island);
    return WidgetSnapshot::Island{chosen.name, resolved.theme, resolved.house, resolved.left, resolved.right,
                                  resolved.seed};
}

QList<Entry> firstOf(const QList<Entry>& list, qsizetype limit)
{
    return list.mid(0, std::min(limit, list.size()));
}

std::optional<qint64> moreThan(qsizetype listed, qint64 count)
{
    // Never gives zero or a negative number: 50 listed of 120 gives 70, while 50 of 50, or a count
    // below the listed size, gives nothing.
    return count > listed ? std::optional<qint64>(count - listed) : std::nullopt;
}

// The first overdue entries and the first of the day: the widgets show the
// day's tasks before the overdue ones, so a long overdue past must not push
// them out.
QList<Entry> cutOpen(const QList<Entry>& open)
{
    // Each part has its own limit, so the result can hold up to twice listLimit: 80 overdue
    // entries and 10 of the day become 50 + 10 = 60.
    QList<Entry> overdue;
    QList<Entry> today;
    for (const Entry& entry : open) {
        QList<Entry>& part = entry.overdue ? overdue : today;
        if (part.size() < WidgetSnapshot::listLimit)
            part.append(entry);
    }
    // openList sorts overdue entries first, so joining the parts in this order keeps the due-time
    // order.
    return overdue + today;
}

// The entries due soonest, in the list's own order.
QList<Entry> cutUpcoming(const QList<Entry>& upcoming)
{
    if (upcoming.size() <= WidgetSnapshot::listLimit)
        return upcoming;
    // A copy is sorted, only to find out which entries to keep. The comparison dereferences dueAt,
    // relying on upcomingList to admit only items that have one.
    QList<Entry> soonest = upcoming;
    std::stable_sort(soonest.begin(), soonest.end(), [](const Entry& a, const Entry& b) {
        return *a.dueAt != *b.dueAt ? *a.dueAt < *b.dueAt : a.id < b.id;
    });
    QSet<QString> kept;
    for (const Entry& entry : firstOf(soonest, WidgetSnapshot::listLimit))
        kept.insert(entry.id);
    QList<Entry> result;
    // Walking the original list restores its order. Selection is by id, so the limit holds as long
    // as ids are unique.
    for (const Entry& entry : upcoming) {
        if (kept.contains(entry.id))
            result.append(entry);
    }
    return result;
}

}  // namespace widget_snapshot_build

using namespace widget_snapshot_build;

WidgetSnapshot::Day WidgetSnapshot::dayOf(const QDateTime& at, const Calendar& calendar)
{
    const QDateTime start = calendar.startOfDay(at);
    // If the calendar cannot add a day, the day ends at `at` itself, and an item due at that
    // instant or later counts as upcoming.
    return {start, calendar.addingDays(1, start).value_or(at)};
}

std::optional<QString> WidgetSnapshot::captureSpace(const QList<Space>& spaces, const std::optional<QString>& accountId)
{
    if (!accountId)
        return std::nullopt;
    std::optional<QString> first;
    for (const Space& space : spaces) {
        if (space.owner.kind != QStringLiteral("user") || space.owner.id != *accountId)
            continue;
        // A personal space wins at once, even after another own space was remembered: own spaces
        // [work, personal] give the personal one, and [work, home] with neither personal give
        // work.
        if (space.kind == QStringLiteral("personal"))
            return space.id;
        if (!first)
            first = space.id;
    }
    return first;
}

WidgetSnapshot WidgetSnapshot::build(const QList<Item>& items, const QList<Space>& spaces, const QDateTime& now,
                                     const Calendar& calendar, const QString& locale, std::optional<qint64> energy,
                                     const std::optional<QString>& accountId, const std::optional<QString>& ownerId)
{
    const Day day = dayOf(now, calendar);
    Context context{calendar, {}, day.start, day.nextStart, ownerId};
    for (const Space& space : spaces) {
        // The first space with a given id keeps its name; a bare insert would let a later
        // duplicate replace it.
        if (!context.spaceNames.contains(space.id))
            context.spaceNames.insert(space.id, space.name);
    }

    // Habits, captures and pending actions are not filled in here and stay unset.
    WidgetSnapshot snapshot(now, locale, openList(items, context), doneTodayList(items, context),
                            tipList(items, now, context), islandOf(spaces), energy);
    snapshot.accountId = accountId;
    snapshot.ownerId = ownerId;
    snapshot.upcoming = upcomingList(items, context);
    snapshot.captureSpaceId = captureSpace(spaces, accountId);
    snapshot.unscheduled = unscheduledList(items, accountId, context);
    return snapshot;
}

WidgetSnapshot WidgetSnapshot::build(const QList<Item>& items, const WidgetListCounts& counts,
                                     const QList<Space>& spaces, const QDateTime& now, const Calendar& calendar,
                                     const QString& locale, std::optional<qint64> energy,
                                     const std::optional<QString>& accountId, const std::optional<QString>& ownerId)
{
    // Builds in full from the items given, then shortens the lists. The tips need no cut, as
    // tipList stops at three.
    WidgetSnapshot snapshot = build(items, spaces, now, calendar, locale, energy, accountId, ownerId);
    snapshot.open = cutOpen(snapshot.open);
    snapshot.doneToday = firstOf(snapshot.doneToday, listLimit);
    snapshot.upcoming = cutUpcoming(*snapshot.upcoming);
    snapshot.unscheduled = firstOf(*snapshot.unscheduled, listLimit);
    // Must follow the cuts, because the remainder is counted from the shortened size: with 60
    // entries kept and counts.open at 300 it is 240, and openCount() adds up to 300 again.
    snapshot.openMoreCount = moreThan(snapshot.open.size(), counts.open);
    snapshot.doneTodayMoreCount = moreThan(snapshot.doneToday.size(), counts.doneToday);
    snapshot.upcomingMoreCount = moreThan(snapshot.upcoming->size(), counts.upcoming);
    snapshot.unscheduledMoreCount = moreThan(snapshot.unscheduled->size(), counts.unscheduled);
    return snapshot;
}
