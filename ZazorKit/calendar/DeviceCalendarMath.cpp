/*
 * Filters, orders and converts device calendar events, and reads the marks of converted events
 * back. events drops the hidden, unchosen and out-of-window ones, sorts the rest by start and
 * passes each through external. The window test and the conversion take all-day ranges from the
 * same helper, so an event is kept by the very days it is shown on. The key and calendar
 * identifier that external writes are what isDevice, calendarId and eventId parse, so writer and
 * readers must change together.
 */
#include "ZazorKit/calendar/DeviceCalendarMath.h"

#include "ZazorKit/calendar/DayText.h"
#include "ZazorKit/tasks/ItemTime.h"

#include <algorithm>

namespace device_calendar_math {

using DeviceCalendarMath::Event;

// Seconds from 1970 to 2001-01-01 00:00:00 UTC.
constexpr qint64 referenceEpochSeconds = 978307200;

// Whole seconds, truncated toward zero.
qint64 wholeSeconds(qint64 msecs)
{
    return msecs / 1000;
}

// The days an all-day event covers: its first day and the day after its last.
struct Days {
    QDateTime first;
    QDateTime after;
};

Days allDayRange(const Event& event, const Calendar& calendar)
{
    const QDateTime first = calendar.startOfDay(event.start);
    // The end is exclusive, so one second is taken off: 7 March 00:00 to 8 March 00:00 has 7 March
    // as its last day. When the end equals a midnight start, that step lands on the day before,
    // and the max brings it back to the first day.
    const QDateTime last = std::max(first, calendar.startOfDay(event.end.addSecs(-1)));
    return {first, calendar.addingDays(1, last).value_or(last)};
}

bool touches(const Event& event, const QDateTime& from, const QDateTime& to, const Calendar& calendar)
{
    if (event.allDay) {
        const Days days = allDayRange(event, calendar);
        // The day after is exclusive: an event whose last day ends exactly at `from` is out, while
        // one whose first day begins exactly at `to` is in.
        return days.after > from && days.first <= to;
    }
    // Both limits are inclusive here. An event that ends before it starts is treated as a moment
    // at its start, as external does.
    return std::max(event.start, event.end) >= from && event.start <= to;
}

} // namespace device_calendar_math

bool DeviceCalendarMath::isDevice(const Components::Schemas::ExternalEvent& event)
{
    return event.calendarId.startsWith(prefix);
}

std::optional<QString> DeviceCalendarMath::calendarId(const Components::Schemas::ExternalEvent& event)
{
    if (!isDevice(event))
        return std::nullopt;
    return event.calendarId.mid(prefix.size());
}

std::optional<QString> DeviceCalendarMath::eventId(const Components::Schemas::ExternalEvent& event)
{
    if (!isDevice(event) || !event.key.startsWith(prefix))
        return std::nullopt;
    // The identifier may hold colons itself: the start follows the last one.
    const qsizetype end = event.key.lastIndexOf(u':');
    // Without a second colon the last one is the prefix's own, at index 6, below the prefix size
    // of 7; an empty identifier puts it at 7. Both give none, while "device:a:b:1700000000" gives
    // "a:b".
    if (end <= prefix.size())
        return std::nullopt;
    return event.key.mid(prefix.size(), end - prefix.size());
}

QSet<QString> DeviceCalendarMath::selection(const QSet<QString>& stored, bool offered, const QStringList& available)
{
    // Once a choice was offered, an empty set means that no calendar is wanted; before that it
    // means that nothing was chosen yet.
    if (offered || !stored.isEmpty())
        return stored;
    return QSet<QString>(available.cbegin(), available.cend());
}

bool DeviceCalendarMath::shown(const Event& event)
{
    return !event.cancelled && !event.declined;
}

Components::Schemas::ExternalEvent DeviceCalendarMath::external(const Event& event, const Calendar& calendar)
{
    Components::Schemas::ExternalEvent out;
    // The start is part of the key so that events sharing an identifier but starting at different
    // times stay apart.
    out.key = QString(prefix) + event.id + u':'
        + QString::number(device_calendar_math::wholeSeconds(event.start.toMSecsSinceEpoch()));
    out.calendarId = QString(prefix) + event.calendarId;
    out.title = event.title;
    out.allDay = event.allDay;
    if (event.allDay) {
        const auto days = device_calendar_math::allDayRange(event, calendar);
        out.date = ItemTime::dayKey(days.first, calendar);
        out.endDate = ItemTime::dayKey(days.after, calendar);
    } else {
        out.start = event.start;
        out.end = std::max(event.start, event.end);
    }
    out.location = event.location;
    return out;
}

QList<Components::Schemas::ExternalEvent> DeviceCalendarMath::events(const QList<Event>& events,
                                                                     const QSet<QString>& chosen,
                                                                     const QDateTime& from, const QDateTime& to,
                                                                     const Calendar& calendar)
{
    QList<Event> kept;
    for (const Event& event : events) {
        // `chosen` is compared with the device's own identifiers, so it must hold them without the
        // prefix.
        if (shown(event) && chosen.contains(event.calendarId)
            && device_calendar_math::touches(event, from, to, calendar))
            kept.append(event);
    }
    std::stable_sort(kept.begin(), kept.end(), [](const Event& a, const Event& b) { return a.start < b.start; });
    QList<Components::Schemas::ExternalEvent> result;
    QSet<QString> seen;
    for (const Event& event : kept) {
        Components::Schemas::ExternalEvent converted = external(event, calendar);
        // The key leaves out the calendar, so an event with the same identifier and start in two
        // chosen calendars appears once, from the one listed first.
        if (seen.contains(converted.key))
            continue;
        seen.insert(converted.key);
        result.append(std::move(converted));
    }
    return result;
}

std::optional<QUrl> DeviceCalendarMath::calshowURL(const Components::Schemas::ExternalEvent& event,
                                                   const Calendar& calendar)
{
    std::optional<QDateTime> moment = event.start;
    if (!moment && event.date) {
        // Noon keeps the date the same for a reader whose offset differs by less than twelve
        // hours.
        if (const auto day = DayText::read(*event.date))
            moment = calendar.instant(*day, 12, 0);
    }
    if (!moment)
        return std::nullopt;
    // A start at 2001-01-02 00:00 UTC gives 86400; one before 2001 gives a negative number.
    const qint64 seconds = device_calendar_math::wholeSeconds(
        moment->toMSecsSinceEpoch() - device_calendar_math::referenceEpochSeconds * 1000);
    return QUrl(QStringLiteral("calshow:") + QString::number(seconds));
}
