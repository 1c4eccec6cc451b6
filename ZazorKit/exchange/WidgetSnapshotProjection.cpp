// Projecting a stored snapshot to a later display time, and folding in the
// widgets' pending actions. Both are pure.
#include "ZazorKit/exchange/WidgetSnapshot.h"

#include "ZazorKit/tasks/Calendar.h"
#include "ZazorKit/world/VovuvadoTip.h"

#include <algorithm>

namespace widget_snapshot_projection {

using Entry = WidgetSnapshot::Entry;

// An action without a version matches on the id alone. One that carries a version matches only an
// entry still at that version, so an action taken on an earlier state of the entry is passed over.
bool matches(const Entry& entry, const WidgetAction& action)
{
    return entry.id == action.itemId && (!action.version || entry.version == action.version);
}

void removeId(QList<Entry>& list, const QString& id)
{
    list.removeIf([&](const Entry& entry) { return entry.id == id; });
}

// An absent list stays absent: nothing here turns nullopt into an empty list.
void removeId(std::optional<QList<Entry>>& list, const QString& id)
{
    if (list)
        removeId(*list, id);
}

// Hands back a copy, which stays usable after the entry has been removed from the list it was
// found in.
std::optional<Entry> firstMatch(const QList<Entry>& list, const WidgetAction& action)
{
    for (const Entry& entry : list) {
        if (matches(entry, action))
            return entry;
    }
    return std::nullopt;
}

}  // namespace widget_snapshot_projection

using namespace widget_snapshot_projection;

// Pools the open and upcoming entries and deals them out again by the day `at` falls in, so what
// was upcoming when stored becomes open once its day begins.
WidgetSnapshot WidgetSnapshot::projected(const QDateTime& at, const Calendar& calendar) const
{
    const Day day = dayOf(at, calendar);
    QList<Entry> pool = open + upcoming.value_or(QList<Entry>());
    // Undated entries sort as if due at `at`, after what is past and before what is to come. Equal
    // times fall back to the id.
    std::stable_sort(pool.begin(), pool.end(), [&](const Entry& a, const Entry& b) {
        const QDateTime ta = a.dueAt.value_or(at);
        const QDateTime tb = b.dueAt.value_or(at);
        if (ta != tb)
            return ta < tb;
        return a.id < b.id;
    });

    WidgetSnapshot result = *this;
    result.open.clear();
    result.upcoming = QList<Entry>();
    for (Entry entry : pool) {
        // The day is half open: an entry due exactly at the next day's start is upcoming. Overdue
        // means due before today began, so something due at 09:00 is not overdue at 15:00 the same
        // day.
        if (!entry.dueAt || *entry.dueAt < day.nextStart) {
            entry.overdue = entry.dueAt && *entry.dueAt < day.start;
            result.open.append(entry);
        } else {
            result.upcoming->append(entry);
        }
    }

    result.doneToday.clear();
    for (const Entry& entry : doneToday) {
        // A done entry without a completion time counts as completed when the snapshot was
        // created.
        const QDateTime completed = entry.completedAt.value_or(createdAt);
        if (completed >= day.start && completed < day.nextStart)
            result.doneToday.append(entry);
    }
    // Entries beyond the lists stay where they were counted; those done on
    // the snapshot's day are of another day now.
    if (dayOf(createdAt, calendar).start != day.start)
        result.doneTodayMoreCount.reset();

    result.tips.clear();
    for (const Entry& entry : result.open) {
        if (result.tips.size() == 3)
            break;
        // Compared with `at`, not with the day's start: an entry due earlier today can be a tip
        // without being marked overdue.
        if (entry.canMoveToMorning.value_or(true) && entry.dueAt && *entry.dueAt < at)
            result.tips.append(entry);
    }
    return result;
}

// An action that finds no target returns the snapshot unchanged, so pending actions can be folded
// in again on a later write.
WidgetSnapshot WidgetSnapshot::applying(const WidgetAction& action, const Calendar& calendar) const
{
    WidgetSnapshot result = *this;
    switch (action.kind) {
    case WidgetAction::Kind::complete: {
        std::optional<Entry> target = firstMatch(open, action);
        if (!target && upcoming)
            target = firstMatch(*upcoming, action);
        if (!target && unscheduled)
            target = firstMatch(*unscheduled, action);
        if (!target)
            return *this;
        removeId(result.open, target->id);
        removeId(result.upcoming, target->id);
        removeId(result.unscheduled, target->id);
        target->done = true;
        target->completedAt = action.at;
        result.doneToday.prepend(*target);
        removeId(result.tips, target->id);
        return result;
    }
    case WidgetAction::Kind::moveToMorning: {
        const std::optional<Entry> target = firstMatch(open, action);
        if (!target)
            return *this;
        // Built afresh, so fields not set here, such as `overdue`, do not carry over. The morning
        // is reckoned from the action's own time, and a later replay gives the same due time.
        Entry moved;
        moved.id = target->id;
        moved.title = target->title;
        moved.place = target->place;
        moved.version = target->version;
        moved.ownerId = target->ownerId;
        moved.canMoveToMorning = target->canMoveToMorning;
        moved.dueAt = VovuvadoTip::nextMorning(action.at, calendar);
        moved.hasClock = true;
        QList<Entry> later = upcoming.value_or(QList<Entry>());
        // An upcoming entry with the same id goes first, or the list would hold it twice.
        removeId(later, action.itemId);
        later.prepend(moved);
        result.upcoming = later;
        removeId(result.open, action.itemId);
        removeId(result.tips, action.itemId);
        return result;
    }
    case WidgetAction::Kind::markHabit: {
        if (!habits || !action.day)
            return *this;
        for (Habit& habit : *result.habits) {
            if (habit.id == action.itemId) {
                habit.today = action.value;
                habit.day = *action.day;
                return result;
            }
        }
        return *this;
    }
    }
    return *this;
}
