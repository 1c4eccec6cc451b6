#include "ZazorKit/assistant/LocalCompletion.h"

#include "api/records/ItemDraft.h"

#include <QtCore/QTimeZone>

namespace local_completion {

// The occurrence after `due` by the rule's unit, or none when it cannot be formed.
std::optional<QDateTime> following(const Recurrence& rule, const QDateTime& due, const Calendar& calendar)
{
    const qint64 interval = std::max<qint64>(1, rule.interval);
    switch (rule.freq) {
    case Recurrence::Freq::daily:
        return calendar.addingDays(interval, due);
    case Recurrence::Freq::weekly: {
        const QList<qint64> weekdays = rule.byWeekday.value_or(QList<qint64>());
        if (weekdays.isEmpty())
            return calendar.addingDays(7 * interval, due);
        // The next listed weekday of this week, else the first of the week
        // `interval` weeks on.
        const int today = calendar.isoWeekday(due);
        for (int day = today + 1; day <= 7; ++day) {
            if (weekdays.contains(day))
                return calendar.addingDays(day - today, due);
        }
        const int first = int(*std::min_element(weekdays.cbegin(), weekdays.cend()));
        return calendar.addingDays(7 * interval - (today - first), due);
    }
    case Recurrence::Freq::monthly:
        return calendar.addingMonths(int(interval), due);
    case Recurrence::Freq::yearly:
        return calendar.addingMonths(int(12 * interval), due);
    }
    return std::nullopt;
}

}  // namespace local_completion

namespace LocalCompletion {

Item apply(const Item& item, bool done, const QDateTime& now, const Calendar& calendar)
{
    if (done && item.recurrence && item.dueAt) {
        const Recurrence& rule = *item.recurrence;
        QDateTime due = *item.dueAt;
        qint64 occurrence = 1;
        for (int step = 0; step < maxSteps; ++step) {
            const std::optional<QDateTime> next = local_completion::following(rule, due, calendar);
            if (!next || *next <= due)
                break;
            ++occurrence;
            if ((rule.until && *next > *rule.until) || (rule.count && !rule.restartEvery && occurrence > *rule.count))
                break;
            due = *next;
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
