#include "DozudOru/assistant/cards/ResultCardDates.h"

#include "ZazorKit/assistant/AssistantApply.h"
#include "ZazorKit/tasks/ItemTime.h"
#include "l10n/engine/Formatter.h"
#include "l10n/engine/L10n.h"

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

QString dueText(const QDateTime& date, const QDateTime& now, const Calendar& calendar, const QLocale& locale)
{
    using Length = L10n::Formatter::Length;
    const L10n::Formatter formatter(QLocale::languageToCode(locale.language()), calendar.timeZone());
    const QDate day = calendar.date(date);
    const bool thisWeek = weekStart(date, calendar) == weekStart(now, calendar);
    const bool clock = ItemTime::hasClock(date, calendar);
    if (thisWeek && clock)
        return formatter.weekdayName(day.dayOfWeek(), Length::abbreviated) + u' ' + formatter.time(date);
    if (thisWeek)
        return formatter.weekdayName(day.dayOfWeek());
    const QString dayText = formatter.dayMonth(day, Length::abbreviated);
    return clock ? dayText + QStringLiteral(", ") + formatter.time(date) : dayText;
}

QString dueText(const QDateTime& date)
{
    return dueText(date, QDateTime::currentDateTimeUtc(), Calendar::current(), L10n::formattingLocale());
}

}  // namespace ResultCardDates
