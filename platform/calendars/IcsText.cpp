#include "platform/calendars/IcsText.h"

#include "l10n/generated/Calendar.h"
#include "platform/calendars/IcsEventFields.h"
#include "platform/modules/FeatureModule.h"

#include <QtCore/QTimeZone>

#include <algorithm>
#include <stdexcept>

namespace ics_text {

// Calendar files hold the years libical writes: 1 to 3000 (it writes a
// later date as zeros). A date outside them is refused with our own text
// rather than saved as a broken file.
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

qint64 utcSeconds(const QDateTime& instant)
{
    requireWritable(instant.toUTC().date());
    return instant.toSecsSinceEpoch();
}

QDate dayOf(const QDateTime& instant, const QTimeZone& zone)
{
    const QDate day = instant.toTimeZone(zone).date();
    requireWritable(day);
    return day;
}

}  // namespace ics_text

using namespace ics_text;

QByteArray IcsText::event(const CalendarDatabase::NewEvent& event, const QString& uid, const QDateTime& stamp)
{
    // Every date is checked before anything is built.
    IcsEventFields fields;
    fields.stamp = utcSeconds(stamp);
    fields.allDay = event.allDay;
    if (event.allDay) {
        fields.startDay = dayOf(event.start, event.zone);
        fields.endDay = dayOf(event.end, event.zone);
        // A day at least, whatever the times say.
        if (fields.endDay <= fields.startDay) {
            fields.endDay = fields.startDay.addDays(1);
            requireWritable(fields.endDay);
        }
    } else {
        fields.start = utcSeconds(event.start);
        fields.end = utcSeconds(std::max(event.start, event.end));
    }
    fields.uid = uid.toUtf8();
    fields.summary = textValue(event.title);
    const auto write = reinterpret_cast<IcsEventFields::Write>(
        FeatureModule::resolve(IcsEventFields::moduleName, IcsEventFields::writeSymbol));
    if (!write)
        throw std::runtime_error("the calendar file module is missing");
    QByteArray text;
    write(fields, text);
    return text;
}
