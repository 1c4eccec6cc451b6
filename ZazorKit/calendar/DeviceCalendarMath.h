#pragma once

#include "ZazorKit/tasks/Calendar.h"
#include "api/schema/Schemas/ExternalEvent.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <optional>

// Events of the calendars kept on the user's computer, turned into the
// outside events the calendar already shows. A converted event is marked by
// "device:" before its key and its calendar's identifier, by which the
// screens find its device calendar again.
namespace DeviceCalendarMath {

inline constexpr QLatin1String prefix("device:");

// One event as the device calendars store reads it.
struct Event {
    QString id;
    // The device calendar's own identifier, without the prefix.
    QString calendarId;
    QString title;
    QDateTime start;
    QDateTime end;
    bool allDay = false;
    std::optional<QString> location;
    bool cancelled = false;
    // The user declined it.
    bool declined = false;
    bool operator==(const Event&) const = default;
};

bool isDevice(const Components::Schemas::ExternalEvent& event);
// The device calendar of a converted event; none for any other event.
std::optional<QString> calendarId(const Components::Schemas::ExternalEvent& event);
// The device's own identifier of a converted event, read from its key; none
// for any other event.
std::optional<QString> eventId(const Components::Schemas::ExternalEvent& event);
// The chosen calendars: the saved choice once the user has been offered
// one, else the saved choice or, when none is saved, every calendar.
QSet<QString> selection(const QSet<QString>& stored, bool offered, const QStringList& available);
// Neither cancelled nor declined.
bool shown(const Event& event);
// Keyed "device:<id>:<start in whole seconds since 1970>". An all-day event
// covers its days in the calendar as day texts, the end day exclusive and
// at least its first day; a timed event ends no earlier than it starts.
Components::Schemas::ExternalEvent external(const Event& event, const Calendar& calendar);
// The shown events of the chosen calendars that touch [from, to], by start,
// converted, each key once.
QList<Components::Schemas::ExternalEvent> events(const QList<Event>& events, const QSet<QString>& chosen,
                                                 const QDateTime& from, const QDateTime& to,
                                                 const Calendar& calendar);
// "calshow:" and the seconds since 2001-01-01 UTC of the event's start, or of
// noon of its day; none when it has neither.
std::optional<QUrl> calshowURL(const Components::Schemas::ExternalEvent& event, const Calendar& calendar);

} // namespace DeviceCalendarMath
