#pragma once

#include "l10n/engine/LocalePatterns.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtCore/QString>
#include <QtCore/QTime>
#include <QtCore/QTimeZone>

namespace L10n {

// Dates and times written in the desktop's own locale (its language, order
// of fields and clock), not in the interface language that Formatter
// writes: for the texts meant to read as the rest of the desktop does, in
// the current, the user's or the system's locale.
// Its forms are the locale's own patterns (LocalePatterns).
class SystemDates
{
public:
    // The system's locale and time zone.
    SystemDates();
    // A given locale and zone, so that tests need not change the desktop.
    explicit SystemDates(const QLocale& locale, const QTimeZone& zone = QTimeZone::systemTimeZone());

    const QLocale& locale() const { return m_locale; }
    const QTimeZone& timeZone() const { return m_zone; }
    QDate dateOf(const QDateTime& instant) const;

    // The locale's short clock time, hours and minutes: "9:05 AM", "09:05".
    QString time(const QTime& time) const;
    QString time(const QDateTime& instant) const;
    // The locale's short (numeric) date: "12/18/26", "18.12.2026".
    QString numericDate(const QDate& date) const;
    // The numeric date and the short time, joined with the locale's own
    // words: "12/18/26, 9:05 AM", "18.12.2026, 09:05", "2026/12/18 9:05".
    QString numericDateTime(const QDateTime& instant) const;
    // Full weekday, day and full month: "Friday, December 18".
    QString weekdayDayMonth(const QDate& date) const;
    // Abbreviated weekday, day and full month: "Fri, December 18", "пт, 18 декабря".
    QString shortWeekdayDayMonth(const QDate& date) const;
    // Abbreviated weekday and day number: "Fri 18", "пт, 18".
    QString weekdayDay(const QDate& date) const;
    // Day and abbreviated month, with the year when asked: "Dec 18",
    // "Dec 18, 2026", "18 дек. 2026 г.".
    QString dayMonth(const QDate& date, bool withYear = false) const;
    // Day and full month, with the year unless asked not to, no weekday:
    // "December 18, 2026", "18 декабря 2026 г.".
    QString longDate(const QDate& date, bool withYear = true) const;
    // The complete date, the locale's long format: "Friday, December 18, 2026".
    QString fullDate(const QDate& date) const;
    // The month standing alone, with its year: "December 2026", "декабрь 2026 г.".
    QString monthYear(const QDateTime& instant) const;
    // An abbreviated date with its year and the short time, joined with the
    // locale's own words: "Dec 18, 2026, 9:05 AM".
    QString abbreviatedDateTime(const QDateTime& instant) const;
    // Day, month and time as the locale joins them, no year: "December 18 at
    // 9:05 AM", "18 декабря в 09:05"; abbreviated: "Dec 18, 9:05 AM".
    QString dayMonthTime(const QDateTime& instant, bool abbreviated) const;
    // Abbreviated weekday and time in the locale's own pattern: "Fri 9:05 AM",
    // "пт 09:05".
    QString shortWeekdayTime(const QDateTime& instant) const;
    // How long ago or how soon `moment` is from `now`, in the steps and
    // words of Formatter::relative and past a week in weeks, months and
    // years ("last week", "3 months ago"): the words of the catalogue's
    // language of this locale (the interface language's when the catalogue
    // has none), the digits of this locale.
    QString relative(const QDateTime& moment, const QDateTime& now) const;
    // The text with its first letter in the locale's upper case.
    QString capitalizedFirst(const QString& text) const;

private:
    QString format(const QDate& date, const LocalePatterns::DateFields& fields) const;
    // An instant in the locale's pattern for an ICU skeleton of fields.
    QString fromSkeleton(const QDateTime& instant, const char* skeleton) const;

    QLocale m_locale;
    QTimeZone m_zone;
};

} // namespace L10n
