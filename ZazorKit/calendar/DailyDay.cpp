/*
 * Pairs a moment's day key with its UTC offset, both taken from the same calendar.
 */
#include "ZazorKit/calendar/DailyDay.h"

#include "ZazorKit/tasks/ItemTime.h"
#include "api/items/UtcOffset.h"

DailyDay::Current DailyDay::current(const QDateTime& moment, const Calendar& calendar)
{
    return {ItemTime::dayKey(moment, calendar), UtcOffset::minutes(calendar.timeZone(), moment)};
}
