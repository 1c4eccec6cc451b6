#pragma once

#include "ZazorKit/tasks/Calendar.h"

#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtCore/QString>

// Short date and time texts of the task rules, written in a locale and read
// in a calendar's time zone.
namespace DateTexts {

// The locale's short time ("09:05", "9:05 AM").
QString shortTime(const QDateTime& instant, const Calendar& calendar, const QLocale& locale);
// Day of the month and month name in the locale's order, without weekday or
// year: "14 мар.", "Mar 14"; with `fullMonth` "14 марта", "March 14".
QString dayMonth(const QDateTime& instant, const Calendar& calendar, const QLocale& locale,
                 bool fullMonth);
// The abbreviated weekday name ("Fri", "пт").
QString shortWeekday(const QDateTime& instant, const Calendar& calendar, const QLocale& locale);
// Every word's first letter in the locale's upper case ("from" → "From",
// "пт, 14 марта" → "Пт, 14 Марта").
QString capitalisedWords(const QString& text, const QLocale& locale);

} // namespace DateTexts
