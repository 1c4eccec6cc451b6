#include "platform/calendars/IcsText.h"

#include <libical/ical.h>

#include <cstdlib>

namespace ics_text {

icaltimetype utcTime(const QDateTime& instant)
{
    return icaltime_from_timet_with_zone(time_t(instant.toSecsSinceEpoch()), 0, icaltimezone_get_utc_timezone());
}

icaltimetype dayOf(const QDateTime& instant, const QTimeZone& zone)
{
    const QDate day = instant.toTimeZone(zone).date();
    icaltimetype time = icaltime_null_date();
    time.year = day.year();
    time.month = day.month();
    time.day = day.day();
    return time;
}

}  // namespace ics_text

using namespace ics_text;

QByteArray IcsText::event(const CalendarDatabase::NewEvent& event, const QString& uid, const QDateTime& stamp)
{
    icalcomponent* vevent = icalcomponent_new(ICAL_VEVENT_COMPONENT);
    icalcomponent_add_property(vevent, icalproperty_new_uid(uid.toUtf8().constData()));
    icalcomponent_add_property(vevent, icalproperty_new_dtstamp(utcTime(stamp)));
    icalcomponent_add_property(vevent, icalproperty_new_summary(event.title.toUtf8().constData()));
    if (event.allDay) {
        const icaltimetype first = dayOf(event.start, event.zone);
        icaltimetype after = dayOf(event.end, event.zone);
        // A day at least, whatever the times say.
        if (icaltime_compare_date_only(after, first) <= 0) {
            after = first;
            icaltime_adjust(&after, 1, 0, 0, 0);
        }
        icalcomponent_add_property(vevent, icalproperty_new_dtstart(first));
        icalcomponent_add_property(vevent, icalproperty_new_dtend(after));
    } else {
        icalcomponent_add_property(vevent, icalproperty_new_dtstart(utcTime(event.start)));
        icalcomponent_add_property(vevent, icalproperty_new_dtend(utcTime(std::max(event.start, event.end))));
    }
    icalcomponent* calendar = icalcomponent_new(ICAL_VCALENDAR_COMPONENT);
    icalcomponent_add_property(calendar, icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar, icalproperty_new_prodid("-//Zazor//Calendar copy//EN"));
    icalcomponent_add_property(calendar, icalproperty_new_method(ICAL_METHOD_PUBLISH));
    icalcomponent_add_component(calendar, vevent);
    char* text = icalcomponent_as_ical_string_r(calendar);
    const QByteArray result(text);
    std::free(text);
    icalcomponent_free(calendar);
    return result;
}
