#pragma once

#include "platform/calendars/CalendarDatabase.h"

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QString>

// The iCalendar text (RFC 5545) of one event, as calendar programs import
// it: a timed event's times in UTC, an all-day event's days as dates read
// in the event's zone (the end day not included), the title escaped and
// long lines folded by libical. Control characters other than line ends and
// tabs are dropped from the title.
namespace IcsText {

// Throws std::out_of_range, its text for the user, when a date of the event
// (or the stamp) lies outside the years 1 to 3000, which calendar files
// cannot hold; std::runtime_error when the calendar file module (libical's,
// IcsEventFields) cannot be loaded.
QByteArray event(const CalendarDatabase::NewEvent& event, const QString& uid, const QDateTime& stamp);

}  // namespace IcsText
