#pragma once

#include "ZazorKit/tasks/Calendar.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

// The user's current day as daily goals, quests and the calendar name it to
// the service: the day key and the offset from UTC in force at that moment.
namespace DailyDay {

struct Current {
    // "yyyy-MM-dd" in the calendar.
    QString day;
    // East positive, daylight saving included, truncated toward zero.
    qint64 offsetMinutes = 0;
    bool operator==(const Current&) const = default;
};

Current current(const QDateTime& moment, const Calendar& calendar);

} // namespace DailyDay
