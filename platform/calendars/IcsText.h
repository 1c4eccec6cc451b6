#pragma once

#include "platform/calendars/CalendarDatabase.h"

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QString>

// The iCalendar text (RFC 5545) of one event, as calendar programs import
// it: a timed event's times in UTC, an all-day event's days as dates read
// in the event's zone (the end day not included), the title escaped and
// long lines folded by libical.
namespace IcsText {

QByteArray event(const CalendarDatabase::NewEvent& event, const QString& uid, const QDateTime& stamp);

}  // namespace IcsText
