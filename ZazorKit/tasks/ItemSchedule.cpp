/*
 * Places an item's due time against a `now` that the caller passes in, and turns the result into a
 * Today-list answer, a due group or a short label. Day boundaries come from the calendar, so its
 * zone decides where a day begins. Labels build on each other: the item's label takes its day text
 * from the due label and its slots and clocks from ItemTime.
 */
#include "ZazorKit/tasks/ItemSchedule.h"

#include "ZazorKit/tasks/ItemTime.h"
#include "l10n/engine/Formatter.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Due.h"

QDateTime ItemSchedule::endOfToday(const QDateTime& now, const Calendar& calendar)
{
    // Stepping back from the next day's start, instead of setting 23:59:59, stays right on days
    // whose length changes with the clocks.
    const QDateTime nextDay = calendar.startOfDay(calendar.date(now).addDays(1));
    return nextDay.isValid() ? nextDay.addSecs(-1) : now;
}

bool ItemSchedule::isOnToday(const Item& item, const QDateTime& now, const Calendar& calendar)
{
    return item.dueAt && *item.dueAt < todayLimit(now, calendar);
}

QDateTime ItemSchedule::todayLimit(const QDateTime& now, const Calendar& calendar)
{
    // The limit is exclusive: with 7 days ahead and `now` on the 10th it is the start of the 18th,
    // so anything due on the 17th still counts. There is no lower bound, so overdue items count
    // too.
    const QDateTime limit = calendar.startOfDay(calendar.date(now).addDays(todayAheadDays + 1));
    return limit.isValid() ? limit : now;
}

DueGroup ItemSchedule::group(const Item& item, const QDateTime& now, const Calendar& calendar)
{
    if (!item.dueAt)
        return DueGroup::someday;
    // An item due exactly at `now` is not overdue yet.
    if (*item.dueAt >= now)
        return calendar.isSameDay(*item.dueAt, now) ? DueGroup::today : DueGroup::later;
    // A missed item whose recurrence forgives it stays under today, however old its due time is.
    if (item.recurrence && item.recurrence->forgivesMiss())
        return DueGroup::today;
    return DueGroup::overdue;
}

DueGroup ItemSchedule::group(const Item& item, const QDateTime& now, const QDateTime& tomorrow)
{
    if (!item.dueAt)
        return DueGroup::someday;
    // `tomorrow` has to be the start of the day after `now`; a due time before it is then on the
    // same day, since earlier ones are already excluded.
    if (*item.dueAt >= now)
        return *item.dueAt < tomorrow ? DueGroup::today : DueGroup::later;
    if (item.recurrence && item.recurrence->forgivesMiss())
        return DueGroup::today;
    return DueGroup::overdue;
}

QString ItemSchedule::dueLabel(const QDateTime& due, const QDateTime& now, const Calendar& calendar)
{
    const qint64 days = calendar.daysBetween(now, due);
    const bool timed = ItemTime::hasClock(due, calendar);
    const L10n::Formatter formatter(calendar.timeZone());
    const auto time = [&] { return formatter.time(due); };
    switch (days) {
    case -1:
        return L10n::Due::yesterday();
    case 0:
        if (!timed)
            return L10n::Due::today();
        // At 15:00, a due of 14:00 takes the "today at" wording and a due of 16:00 the bare time.
        return due < now ? L10n::Due::todayAt(time()) : L10n::Due::at(time());
    case 1:
        return timed ? L10n::Due::tomorrowAt(time()) : L10n::Due::tomorrow();
    default:
        return formatter.dayMonth(due, L10n::Formatter::Length::abbreviated);
    }
}

std::optional<QString> ItemSchedule::label(const Item& item, const QDateTime& now,
                                           const Calendar& calendar)
{
    if (!item.dueAt)
        return std::nullopt;
    const QDateTime& due = *item.dueAt;
    // The due is moved to the last second of its day, which reads as having no clock, so this
    // yields the day's name without a time.
    const QString day = dueLabel(endOfToday(due, calendar), now, calendar);
    // The comma after the day is the label's own, whatever the locale puts
    // between a date and a time.
    if (item.schedule) {
        const QList<ScheduleSlot> slots = ItemTime::slots(*item.schedule, due, calendar);
        return slots.isEmpty() ? day : day + QStringLiteral(", ") + ItemTime::slotsLine(slots);
    }
    // A start on another day is left out, and the label shows the due alone.
    if (!item.startAt || !calendar.isSameDay(*item.startAt, due))
        return dueLabel(due, now, calendar);
    return day + QStringLiteral(", ") + ItemTime::clock(*item.startAt, calendar) + u'\u2013'
           + ItemTime::clock(due, calendar);
}
