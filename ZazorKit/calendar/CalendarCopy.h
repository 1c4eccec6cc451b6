#pragma once

#include "ZazorKit/tasks/Calendar.h"
#include "api/records/Item.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>

// An event that an item would add to a calendar outside the system.
struct CalendarCopy {
    QString id;
    QString title;
    QDateTime start;
    // For an all-day event the start of the following day.
    QDateTime end;
    bool allDay = false;

    bool operator==(const CalendarCopy&) const = default;

    // Nothing without a due; one timed event per slot of the due day for a
    // schedule (read in the schedule's zone); an all-day event for a due
    // without a time of day; else from the start (or the due) to the due
    // (or half an hour later).
    static QList<CalendarCopy> item(const Item& item, const Calendar& calendar);
};
