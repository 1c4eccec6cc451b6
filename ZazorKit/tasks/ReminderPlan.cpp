/*
 * Computes notification lists from the items and a given now, without scheduling anything itself.
 * entries() makes one reminder per item from its stored reminder time, while mornings() walks the
 * coming days and has count() work out the figures for each. Both drop done items and moments that
 * are not strictly ahead.
 */
#include "ZazorKit/tasks/ReminderPlan.h"

#include "ZazorKit/calendar/CalendarExpand.h"
#include "ZazorKit/tasks/ItemSchedule.h"
#include "ZazorKit/tasks/ItemTime.h"
#include "l10n/generated/Reminder.h"

#include <QtCore/QSet>

#include <algorithm>

namespace reminder_plan {

struct Counts {
    int today = 0;
    int overdue = 0;
    int unscheduled = 0;
};

// The figures are a forecast for the given day, made from the items as they are now. An open item
// due today at 18:00 therefore counts as overdue in tomorrow's summary.
Counts count(const QList<Item>& items, const QDateTime& day, const QDateTime& nextDay, const QDateTime& now,
             const QTimeZone& zone)
{
    Counts counts;
    // A set of item ids, so an item occurring several times in one day counts once.
    QSet<QString> today;
    for (const CalendarEntry& entry : CalendarExpand::entries(items, day, nextDay, now, {}, zone)) {
        if (!entry.done)
            today.insert(entry.itemId);
    }
    counts.today = int(today.size());
    for (const Item& item : items) {
        if (item.dueAt && *item.dueAt < day)
            ++counts.overdue;
        if (item.type == ItemType::task && !item.dueAt && !item.schedule)
            ++counts.unscheduled;
    }
    return counts;
}

} // namespace reminder_plan

QList<ReminderPlan::Entry> ReminderPlan::entries(const QList<Item>& items,
                                                 const std::optional<QString>& recipient,
                                                 const QDateTime& now, int limit, const Calendar& calendar)
{
    QList<Entry> planned;
    for (const Item& item : items) {
        // Without a recipient the items of all users are kept.
        if (item.isDone() || (recipient && !item.reminderRecipients().contains(*recipient)))
            continue;
        if (!item.remindAt || *item.remindAt <= now)
            continue;
        const QString body = item.dueAt
                                 ? L10n::Reminder::due(ItemSchedule::dueLabel(*item.dueAt, now, calendar))
                                 : L10n::Reminder::title();
        planned.append({item.id, *item.remindAt, item.title, body});
    }
    // Sorting comes before the cut, so the limit drops the latest reminders. Items firing at the
    // same moment keep their input order.
    std::stable_sort(planned.begin(), planned.end(),
                     [](const Entry& a, const Entry& b) { return a.fireAt < b.fireAt; });
    // A negative limit gives an empty list; passed on to mid() as it is, it would mean everything.
    return planned.mid(0, std::max(0, limit));
}

QList<ReminderPlan::Entry> ReminderPlan::mornings(const QList<Item>& items, const QString& recipient, int at,
                                                  const QDateTime& now, const Calendar& calendar)
{
    // Filtered once here, because count() itself checks neither the recipient nor whether an item
    // is done.
    QList<Item> kept;
    for (const Item& item : items) {
        if (!item.isDone() && item.reminderRecipients().contains(recipient))
            kept.append(item);
    }
    const QDateTime firstDay = calendar.startOfDay(now);
    QList<Entry> summaries;
    // Eight days are tried for seven summaries: once today's time has passed, the eighth day fills
    // its place.
    for (int n = 0; n <= 7 && summaries.size() < 7; ++n) {
        const auto day = calendar.addingDays(n, firstDay);
        if (!day)
            continue;
        // Minutes after midnight split into hour and minute: 570 gives 9 and 30.
        const auto fireAt = calendar.settingTime(*day, at / 60, at % 60, 0);
        if (!fireAt || *fireAt <= now)
            continue;
        const auto nextDay = calendar.addingDays(1, *day);
        if (!nextDay)
            continue;
        const reminder_plan::Counts counts = reminder_plan::count(kept, *day, *nextDay, now, calendar.timeZone());
        // The day key gives each summary its own id, which stays the same when the plan is
        // computed again. A day whose figures are all zero still gets a summary.
        summaries.append({QStringLiteral("morning:") + ItemTime::dayKey(*day, calendar), *fireAt,
                          L10n::Reminder::morningTitle(),
                          L10n::Reminder::morningBody(
                              {.today = counts.today, .overdue = counts.overdue, .unscheduled = counts.unscheduled})});
    }
    return summaries;
}
