#pragma once

#include "ZazorKit/tasks/Calendar.h"
#include "api/records/Recurrence.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <optional>

// Reads a due day, a time of day and a repetition out of a Russian or English
// task title and gives back the title without the recognised words:
// "купить молоко завтра в 10" is "купить молоко" due tomorrow at 10:00.
// Without a time of day the due is 23:59 of its day.
namespace DueFromTitle {

struct Result {
    QString title;
    std::optional<QDateTime> due;
    std::optional<Recurrence> recurrence;
    // The recognised phrases: repetition, day, time of day (or the minutes
    // phrase alone), then the Moscow-time marker.
    std::optional<QString> matched;

    bool operator==(const Result&) const = default;
};

Result parse(const QString& title, const QDateTime& now, const Calendar& calendar);

} // namespace DueFromTitle
