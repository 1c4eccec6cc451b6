#pragma once

#include "ZazorKit/tasks/Calendar.h"
#include "api/records/Item.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUrl>

namespace Components::Schemas {
struct Booking;
}

// An event that an item or a booking would add to a calendar outside the
// system: the device's own calendar, or a web calendar through its event
// template page.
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
    // One timed event, "booking-" and the booking's id.
    static CalendarCopy booking(const Components::Schemas::Booking& booking);

    // The web calendar's page that adds this event: an all-day event's days
    // in the calendar's zone, a timed event's times in UTC.
    QUrl googleURL(const Calendar& calendar) const;
};
