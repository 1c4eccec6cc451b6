#include "platform/calendars/IcsText.h"

#include "l10n/generated/Calendar.h"

#include <libical/ical.h>

#include <cstdlib>
#include <stdexcept>

namespace ics_text {

// Calendar files hold the years libical writes: 1 to 3000 (it writes a
// later date as zeros).
constexpr int firstYear = 1;
constexpr int lastYear = 3000;

void requireWritable(const QDate& day)
{
    if (day.year() < firstYear || day.year() > lastYear)
        throw std::out_of_range(L10n::Calendar::Copy::dateOutOfRange().toStdString());
}

// A text value: line ends become "\n" (libical escapes them), tabs stay,
// every other control character goes.
QByteArray textValue(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.removeIf([](QChar c) {
        return c != QLatin1Char('\n') && c != QLatin1Char('\t') && (c.category() == QChar::Other_Control);
    });
    return text.toUtf8();
}

icaltimetype utcTime(const QDateTime& instant)
{
    requireWritable(instant.toUTC().date());
    return icaltime_from_timet_with_zone(time_t(instant.toSecsSinceEpoch()), 0, icaltimezone_get_utc_timezone());
}

icaltimetype dayOf(const QDateTime& instant, const QTimeZone& zone)
{
    const QDate day = instant.toTimeZone(zone).date();
    requireWritable(day);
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
    // Every date is checked before anything is built.
    const icaltimetype stamped = utcTime(stamp);
    icaltimetype start;
    icaltimetype end;
    if (event.allDay) {
        start = dayOf(event.start, event.zone);
        end = dayOf(event.end, event.zone);
        // A day at least, whatever the times say.
        if (icaltime_compare_date_only(end, start) <= 0) {
            end = start;
            icaltime_adjust(&end, 1, 0, 0, 0);
            requireWritable(QDate(end.year, end.month, end.day));
        }
    } else {
        start = utcTime(event.start);
        end = utcTime(std::max(event.start, event.end));
    }
    icalcomponent* vevent = icalcomponent_new(ICAL_VEVENT_COMPONENT);
    icalcomponent_add_property(vevent, icalproperty_new_uid(uid.toUtf8().constData()));
    icalcomponent_add_property(vevent, icalproperty_new_dtstamp(stamped));
    icalcomponent_add_property(vevent, icalproperty_new_summary(textValue(event.title).constData()));
    icalcomponent_add_property(vevent, icalproperty_new_dtstart(start));
    icalcomponent_add_property(vevent, icalproperty_new_dtend(end));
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
