#include "DozudOru/assistant/cards/ResultCardDates.h"

#include "ZazorKit/assistant/AssistantApply.h"
#include "ZazorKit/tasks/ItemTime.h"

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
    return AssistantApply::readDate(text);
}

QString clockText(const QDateTime& date, const Calendar& calendar, const QLocale& locale)
{
    return locale.toString(date.toTimeZone(calendar.timeZone()).time(), QLocale::ShortFormat);
}

QString dayMonthText(const QDate& day, const QLocale& locale)
{
    // Qt has no pattern for day and month alone: the order is the one of
    // the locale's short date.
    const QString shortDate = locale.dateFormat(QLocale::ShortFormat);
    const bool monthFirst = shortDate.indexOf(u'M') < shortDate.indexOf(u'd');
    return locale.toString(day, monthFirst ? QStringLiteral("MMM d") : QStringLiteral("d MMM"));
}

QString dueText(const QDateTime& date, const QDateTime& now, const Calendar& calendar, const QLocale& locale)
{
    const QDate day = calendar.date(date);
    const bool thisWeek = weekStart(date, calendar) == weekStart(now, calendar);
    const bool clock = ItemTime::hasClock(date, calendar);
    if (thisWeek && clock)
        return locale.dayName(day.dayOfWeek(), QLocale::ShortFormat) + u' ' + clockText(date, calendar, locale);
    if (thisWeek)
        return locale.dayName(day.dayOfWeek(), QLocale::LongFormat);
    const QString dayText = dayMonthText(day, locale);
    return clock ? dayText + QStringLiteral(", ") + clockText(date, calendar, locale) : dayText;
}

QString dueText(const QDateTime& date)
{
    return dueText(date, QDateTime::currentDateTimeUtc(), Calendar::current(), QLocale::system());
}

}  // namespace ResultCardDates
