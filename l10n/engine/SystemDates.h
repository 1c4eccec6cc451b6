#pragma once

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtCore/QString>
#include <QtCore/QTime>
#include <QtCore/QTimeZone>

namespace L10n {

// Dates, times and sizes written in the desktop's own locale (its language,
// order of fields, clock and digits), not in the interface language that
// Formatter writes. Only the texts meant to read as the rest of the desktop
// does (a screen reader's day names, a day's heading, times beside the
// desktop's own calendar, the sizes of the storage page) use it; everything
// else stays with Formatter.
//
// Qt offers only whole date formats per locale, so the shorter forms here
// keep the fields asked for from the locale's long date format, in its
// order and with its separators ("dddd, MMMM d, yyyy" gives "MMM d" for a
// day and abbreviated month, "d. MMM" in German).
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
    // The locale's short (numeric) date and short time: "12/18/26 9:05 AM".
    QString numericDateTime(const QDateTime& instant) const;
    // Full weekday, day and full month: "Friday, December 18".
    QString weekdayDayMonth(const QDate& date) const;
    // Abbreviated weekday and day number: "Fri 18", "пт, 18".
    QString weekdayDay(const QDate& date) const;
    // Day and abbreviated month, with the year when asked: "Dec 18",
    // "Dec 18, 2026", "18 дек. 2026 г.".
    QString dayMonth(const QDate& date, bool withYear = false) const;
    // Day and full month, with the year unless asked not to, no weekday:
    // "December 18, 2026", "18 декабря 2026 г.".
    QString longDate(const QDate& date, bool withYear = true) const;
    // An abbreviated date with its year and the short time: "Dec 18, 2026, 9:05 AM".
    QString abbreviatedDateTime(const QDateTime& instant) const;
    // A size in bytes in decimal units (1 MB = 1,000,000 bytes) with the
    // locale's digits and separators: "1.5 MB", "1,5 MB". The unit words
    // are the catalogue's in the locale's language when it has that
    // language, else the interface language's ("1,5 МБ" in Russian).
    QString fileSize(qint64 bytes) const;
    // The text with its first letter in the locale's upper case.
    QString capitalizedFirst(const QString& text) const;

private:
    QString format(const QDate& date, bool weekday, bool month, bool year, bool abbreviated) const;

    QLocale m_locale;
    QTimeZone m_zone;
};

} // namespace L10n
