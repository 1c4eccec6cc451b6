#include "DozudOru/assistant/cards/ResultCardDates.h"

#include "ZazorKit/assistant/AssistantApply.h"
#include "ZazorKit/tasks/ItemTime.h"
#include "l10n/engine/SystemDates.h"

namespace ResultCardDates {

namespace {

// The first day of the week that holds the instant, in the calendar.
QDate weekStart(const QDateTime& instant, const Calendar& calendar)
{
    const int back = (calendar.weekday(instant) - calendar.firstWeekday() + 7) % 7;
    return calendar.date(instant).addDays(-back);
}


}  // namespace

QString isoDateTimeStyle(const QDateTime& instant)
{
    return AssistantApply::dateText(instant);
}

std::optional<QDateTime> isoDate(const QString& text)
{
    // A date alone is no moment.
    if (!text.contains(QLatin1Char('T')))
        return std::nullopt;
    QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!parsed.isValid())
        parsed = QDateTime::fromString(text, Qt::ISODate);
    // Only a zone designator makes the text an instant: a zone-less text
    // would otherwise be read in whatever zone the device happens to be in.
    if (!parsed.isValid() || parsed.timeSpec() == Qt::LocalTime)
        return std::nullopt;
    return parsed.toUTC();
}

QString dueText(const QDateTime& date, const QDateTime& now, const Calendar& calendar, const QLocale& locale)
{
    const QDate day = calendar.date(date);
    const L10n::SystemDates dates(locale, calendar.timeZone());
    const bool thisWeek = weekStart(date, calendar) == weekStart(now, calendar);
    const bool clock = ItemTime::hasClock(date, calendar);
    if (thisWeek && clock)
        return dates.shortWeekdayTime(date);
    if (thisWeek)
        return locale.dayName(day.dayOfWeek(), QLocale::LongFormat);
    return clock ? dates.dayMonthTime(date, true) : dates.dayMonth(day);
}

QString dueText(const QDateTime& date)
{
    return dueText(date, QDateTime::currentDateTimeUtc(), Calendar::current(), QLocale::system());
}

}  // namespace ResultCardDates
