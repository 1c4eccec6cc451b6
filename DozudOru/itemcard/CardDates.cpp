/*
 * Turns an instant into text with a Formatter set to the current calendar's time zone. date()
 * first reduces the instant to a calendar day, so near midnight the user's zone decides which day
 * is written; nothing is kept between calls.
 */
#include "DozudOru/itemcard/CardDates.h"

#include "ZazorKit/tasks/Calendar.h"
#include "l10n/engine/Formatter.h"
#include "l10n/engine/L10n.h"

#include <QtCore/QLocale>

namespace CardDates {

QString date(const QDateTime& instant)
{
    const Calendar calendar = Calendar::current();
    return L10n::Formatter(calendar.timeZone()).dayMonthYear(calendar.date(instant), L10n::Formatter::Length::abbreviated);
}

QString time(const QDateTime& instant)
{
    const Calendar calendar = Calendar::current();
    return L10n::Formatter(calendar.timeZone()).time(instant);
}

QString dateTime(const QDateTime& instant)
{
    const Calendar calendar = Calendar::current();
    return L10n::Formatter(calendar.timeZone()).dayMonthYearTime(instant, L10n::Formatter::Length::abbreviated);
}

}  // namespace CardDates
