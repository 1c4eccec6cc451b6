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

}  // namespace local_completion

namespace LocalCompletion {

Item apply(const Item& item, bool done, const QDateTime& now, const Calendar& calendar)
{
    if (done && item.recurrence && item.dueAt) {
        const Recurrence rule = SeriesClock::zoned(*item.recurrence, calendar.timeZone());
        const QDateTime origin = local_completion::origin(item);
        QDateTime due = *item.dueAt;
        qint64 occurrence = 1;
        for (int step = 0; step < maxSteps; ++step) {
            const QDateTime next = CalendarExpand::advance(rule, origin, due);
            if (next <= due)
                break;
            ++occurrence;
            if ((rule.until && next > *rule.until) || (rule.count && !rule.restartEvery && occurrence > *rule.count))
                break;
            due = next;
            if (due > now) {
                const std::optional<qint64> lead =
                    item.startAt ? std::optional<qint64>(item.startAt->secsTo(*item.dueAt)) : std::nullopt;
                return item.modified([&](ItemDraft& draft) {
                    draft.dueAt = due;
                    if (lead)
                        draft.startAt = due.addSecs(-*lead);
                });
            }
        }
    }
    return item.modified([&](ItemDraft& draft) {
        draft.status = done ? ItemStatus::done : ItemStatus::open;
        draft.completedAt = done ? std::optional<QDateTime>(now) : std::nullopt;
    });
}

}  // namespace LocalCompletion
