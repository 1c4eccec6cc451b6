#include "DozudOru/assistant/cards/ResultCardDates.h"

#include "ZazorKit/assistant/AssistantApply.h"
#include "ZazorKit/tasks/ItemTime.h"
#include "l10n/engine/L10n.h"

namespace ResultCardDates {

namespace {

// The first day of the week that holds the instant, in the calendar.
QDate weekStart(const QDateTime& instant, const Calendar& calendar)
{
    const int back = (calendar.weekday(instant) - calendar.firstWeekday() + 7) % 7;
    return calendar.date(instant).addDays(-back);
}

// The time of day in the locale's short form, with "AM"/"PM" where it uses them.
QString shortTime(const QDateTime& local, const QLocale& locale)
{
    return locale.toString(local.time(), QLocale::ShortFormat);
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
    const QDateTime local = calendar.local(date);
    const bool thisWeek = weekStart(date, calendar) == weekStart(now, calendar);
    const bool clock = ItemTime::hasClock(date, calendar);
    if (thisWeek && clock)
        return locale.toString(local, QStringLiteral("ddd")) + u' ' + shortTime(local, locale);
    if (thisWeek)
        return locale.toString(local, QStringLiteral("dddd"));
    const QString day = locale.toString(local, QStringLiteral("d MMM"));
    return clock ? day + QStringLiteral(", ") + shortTime(local, locale) : day;
}

QString dueText(const QDateTime& date)
{
    return dueText(date, QDateTime::currentDateTimeUtc(), Calendar::current(), L10n::formattingLocale());
}

}  // namespace ResultCardDates
