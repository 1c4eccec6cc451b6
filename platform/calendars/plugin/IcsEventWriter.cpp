// The calendar file module: libical builds the text of one event, escaping
// its title and folding its long lines.
#include "platform/calendars/IcsEventFields.h"

#include <libical/ical.h>

#include <cstdlib>
#include <ctime>

namespace ics_event_writer {

icaltimetype utcTime(qint64 seconds)
{
    // The 0 marks a date with a time, and the UTC zone makes the written value end in "Z".
    return icaltime_from_timet_with_zone(std::time_t(seconds), 0, icaltimezone_get_utc_timezone());
}

icaltimetype day(const QDate& date)
{
    // The null date already carries the is_date flag, so libical writes a bare day: 3 May 2024
    // becomes 20240503, with no time or zone.
    icaltimetype time = icaltime_null_date();
    time.year = date.year();
    time.month = date.month();
    time.day = date.day();
    return time;
}

}  // namespace ics_event_writer

extern "C" Q_DECL_EXPORT void zazor_write_ics_event(const IcsEventFields& event, QByteArray& text)
{
    using namespace ics_event_writer;
    const icaltimetype start = event.allDay ? day(event.startDay) : utcTime(event.start);
    // The end day is exclusive: an event on 3 May alone ends on 4 May.
    const icaltimetype end = event.allDay ? day(event.endDay) : utcTime(event.end);
    icalcomponent* vevent = icalcomponent_new(ICAL_VEVENT_COMPONENT);
    icalcomponent_add_property(vevent, icalproperty_new_uid(event.uid.constData()));
    icalcomponent_add_property(vevent, icalproperty_new_dtstamp(utcTime(event.stamp)));
    icalcomponent_add_property(vevent, icalproperty_new_summary(event.summary.constData()));
    icalcomponent_add_property(vevent, icalproperty_new_dtstart(start));
    icalcomponent_add_property(vevent, icalproperty_new_dtend(end));
    icalcomponent* calendar = icalcomponent_new(ICAL_VCALENDAR_COMPONENT);
    icalcomponent_add_property(calendar, icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar, icalproperty_new_prodid("-//Zazor//Calendar copy//EN"));
    icalcomponent_add_property(calendar, icalproperty_new_method(ICAL_METHOD_PUBLISH));
    // The calendar owns the event from here on, so freeing the calendar at the end frees both.
    icalcomponent_add_component(calendar, vevent);
    // The _r variant returns a buffer the caller owns, which is why it is copied into the
    // QByteArray before being freed.
    char* written = icalcomponent_as_ical_string_r(calendar);
    text = QByteArray(written);
    std::free(written);
    icalcomponent_free(calendar);
}
