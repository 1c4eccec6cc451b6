#include "ZazorKit/assistant/LocalCompletion.h"

#include "ZazorKit/calendar/CalendarExpand.h"
#include "ZazorKit/calendar/SeriesClock.h"
#include "api/records/ItemDraft.h"

namespace local_completion {

// The series' first due, from which its months and its time of day count.
QDateTime origin(const Item& item)
{
    if (item.recurrenceBase)
        return item.recurrenceBase->dueAt;
    return item.recurrence->start.value_or(*item.dueAt);
}

// The due time of the occurrence at `at` once the item's calendar edits
// that concern it have moved it, in the order the item lists them.
QDateTime movedDue(const Item& item, const QDateTime& at)
{
    QDateTime due = at;
    if (!item.calendarEdits)
        return due;
    for (const CalendarEdit& edit : *item.calendarEdits) {
        const bool applies = edit.scope == QLatin1String("all")  ? true
                           : edit.scope == QLatin1String("one") ? at == edit.occurrenceAt
                                                                 : at >= edit.occurrenceAt;
        if (applies)
            due = due.addMSecs(qint64(edit.deltaMs));
    }
    return due;
}

}  // namespace local_completion

namespace LocalCompletion {

Item apply(const Item& item, bool done, const QDateTime& now, const Calendar& calendar)
{
    using namespace local_completion;
    if (!done || !item.recurrence || !item.dueAt) {
        return item.modified([&](ItemDraft& draft) {
            draft.status = done ? ItemStatus::done : ItemStatus::open;
            draft.completedAt = done ? std::optional<QDateTime>(now) : std::nullopt;
        });
    }
    const Recurrence rule = SeriesClock::zoned(*item.recurrence, calendar.timeZone());
    const QDateTime seriesOrigin = origin(item);
    const QDateTime due = *item.dueAt;
    const std::optional<qint64> lead =
        item.startAt ? std::optional<qint64>(item.startAt->secsTo(due)) : std::nullopt;
    // Occurrences that are already over are skipped: one counts as over
    // when its moved due time is not later than now.
    QDateTime at = CalendarExpand::next(rule, seriesOrigin, due);
    for (int advances = 0; movedDue(item, at) <= now && !CalendarExpand::pastUntil(rule, at);) {
        const QDateTime following = CalendarExpand::next(rule, seriesOrigin, at);
        if (following <= at)
            break;
        at = following;
        if (++advances == maxSteps)
            break;
    }
    if (CalendarExpand::pastUntil(rule, at)) {
        // The series has ended: the task is done, as it stands.
        return item.modified([&](ItemDraft& draft) {
            draft.status = ItemStatus::done;
            draft.completedAt = now;
        });
    }
    // The next occurrence keeps the series' own date (its calendar edits stay
    // with the item); its reminder keeps its distance, its steps start over
    // and the turn passes on.
    const std::optional<ItemRotation::Turn> turn =
        item.rotation ? (*item.rotation).afterCompletion() : std::nullopt;
    return item.modified([&](ItemDraft& draft) {
        draft.status = ItemStatus::open;
        draft.completedAt = now;
        draft.dueAt = at;
        draft.startAt = lead ? std::optional<QDateTime>(at.addSecs(-*lead)) : std::nullopt;
        draft.remindAt = item.remindAt ? std::optional<QDateTime>(at.addSecs(due.secsTo(*item.remindAt)))
                                       : std::nullopt;
        if (draft.steps) {
            for (ItemStep& step : *draft.steps) {
                step.done = false;
                step.completedAt.reset();
                step.takenBy.reset();
            }
        }
        if (turn) {
            draft.rotation = turn->rotation;
            draft.assignees = QList<Assignee>{turn->assignee};
            draft.assigneeId = turn->assignee.kind == Assignee::Kind::user
                                   ? std::optional<QString>(turn->assignee.id)
                                   : std::nullopt;
        }
    });
}

}  // namespace LocalCompletion
