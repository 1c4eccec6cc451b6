#pragma once

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtCore/QString>
#include <QtCore/QTime>
#include <QtCore/QTimeZone>

#include <optional>

namespace L10n {

// Dates, times, ranges, relative times, file sizes and numbers in the
// interface language, read in one time zone: for every text that names the
// interface language or the platform's style. A text that names the
// current, the user's or the system's locale is SystemDates' or
// SystemNumbers' instead. A time, a numeric date and a day with its month,
// year or weekday are the interface locale's own forms (its order,
// punctuation and clock, from LocalePatterns), never a pattern of ours; the
// month inside a date keeps its grammatical case. Where the locale's forms
// do not suit a screen (the capitals of a title, the units of a size, "just
// now") the catalogue's own texts decide.
//
// Forms, shown for 18 December 2026, 09:05 (en / ru / kk):
//   time             9:05 AM            / 09:05               / 09:05
//   timeRange        9:00 – 10:30 AM    / 09:00–10:30         / 09:00–10:30
//   shortDate        12/18/2026         / 18.12.2026          / 18.12.2026
//   shortDateTime    12/18/2026, 9:05 AM/ 18.12.2026, 09:05   / 18.12.2026, 09:05
//   dayMonth         December 18        / 18 декабря          / 18 желтоқсан
//   dayMonth(short)  Dec 18             / 18 дек.             / 18 жел.
//   dayMonthYear     December 18, 2026  / 18 декабря 2026 г.  / 2026 ж. 18 желтоқсан
//   weekdayDayMonth  Friday, December 18/ пятница, 18 декабря / 18 желтоқсан, жұма
//   weekdayDay       Fri 18             / пт, 18              / 18, жм
//   monthYear        December 2026      / декабрь 2026 г.     / 2026 ж. желтоқсан
//   monthTitle       December 2026      / Декабрь 2026        / Желтоқсан 2026
//   relative         just now, 5 minutes ago, in 2 hours, yesterday, …
//   fileSize         48 KB, 1.5 MB      / 48 КБ, 1,5 МБ       / 48 КБ, 1,5 МБ
//
// A Formatter is a small value: make one where it is needed (the default one
// follows the current interface language and the system's time zone). It
// may be used from any thread.
class Formatter
{
public:
    enum class Length { full, abbreviated };
    // A month's name as it stands alone (a title: "Декабрь") or inside a
    // date (the genitive in Russian: "18 декабря").
    enum class MonthForm { standalone, inDate };

    // The current interface language and the system's time zone.
    Formatter();
    // The current interface language read in a given time zone.
    explicit Formatter(const QTimeZone& zone);
    // A given language ("en", "ru", "kk"; anything else is written as
    // English) and time zone (an invalid zone is UTC).
    explicit Formatter(const QString& language, const QTimeZone& zone = QTimeZone::systemTimeZone());

    QString language() const { return m_language; }
    const QTimeZone& timeZone() const { return m_zone; }
    // The locale for digits and separators of the language.
    const QLocale& locale() const { return m_locale; }

    // Wall-clock date and time of an instant in this formatter's zone.
    QDate dateOf(const QDateTime& instant) const;
    QTime timeOf(const QDateTime& instant) const;

    // --- Times
    QString time(const QTime& time) const;
    QString time(const QDateTime& instant) const;
    // Two clock times of one day: "09:00–10:30", "9:00 – 10:30 AM".
    QString timeRange(const QTime& start, const QTime& end) const;
    // Two instants: their times when they fall on one day, else both with
    // their day ("18 дек., 23:00 – 19 дек., 01:00").
    QString timeRange(const QDateTime& start, const QDateTime& end) const;
    // Only the hour, for the labels of a time grid's rows: "9 AM", "09:00".
    QString hourLabel(int hour) const;

    // --- Dates
    // The locale's numeric date, with the whole year.
    QString shortDate(const QDate& date) const;
    QString shortDate(const QDateTime& instant) const { return shortDate(dateOf(instant)); }
    // The numeric date and its time, joined with the locale's own words for
    // a numeric date: "12/18/2026, 9:05 AM", "18.12.2026, 09:05".
    QString shortDateTime(const QDateTime& instant) const;
    QString dayMonth(const QDate& date, Length length = Length::full) const;
    QString dayMonth(const QDateTime& instant, Length length = Length::full) const
    {
        return dayMonth(dateOf(instant), length);
    }
    QString dayMonthYear(const QDate& date, Length length = Length::full) const;
    // The day with its year only when the year is not `currentYear`.
    QString dayMonthMaybeYear(const QDate& date, int currentYear, Length length = Length::full) const;
    QString weekdayDayMonth(const QDate& date, Length length = Length::full) const;
    // The same in the language's order, with the weekday and the month each
    // of its own length: "Thu, December 17".
    QString weekdayDayMonth(const QDate& date, Length weekday, Length month) const;
    // The abbreviated weekday and the day number, the locale's own form
    // of the two: "Fri 18", "пт, 18", "18, жм".
    QString weekdayDay(const QDate& date) const;
    // The complete date: "Tuesday, January 20, 2026", "вторник, 20 января 2026 г.".
    QString fullDate(const QDate& date) const;
    // A day and its time, joined with the locale's own words for a date of
    // that length: "18 дек., 09:05", "Dec 18, 9:05 AM"; in full "December
    // 18 at 9:05 AM", "18 декабря в 09:05".
    QString dayMonthTime(const QDateTime& instant, Length length = Length::abbreviated) const;
    // The same with the year: "Dec 18, 2026, 9:05 AM", "18 дек. 2026 г., 09:05".
    QString dayMonthYearTime(const QDateTime& instant, Length length = Length::abbreviated) const;
    // A month standing alone with its year, in the locale's order and
    // words: "December 2026", "декабрь 2026 г.", "2026 ж. желтоқсан".
    QString monthYear(const QDate& date) const;
    // The title of a month's page, its full name and then the year:
    // "December 2026", "Декабрь 2026".
    QString monthTitle(int year, int month) const;
    QString monthTitle(const QDate& date) const { return monthTitle(date.year(), date.month()); }
    // A month's name, 1 = January .. 12 = December.
    QString monthName(int month, MonthForm form, Length length = Length::full) const;
    // A weekday's name, 1 = Monday .. 7 = Sunday; `title` starts it with a
    // capital ("Пт", "Пятница") as column heads and buttons want it.
    QString weekdayName(int isoWeekday, Length length = Length::full, bool title = false) const;

    // --- Relative times
    // How long ago or how soon `moment` is from `now`: "just now" within a
    // minute, then minutes, hours, "yesterday"/"tomorrow", days up to a
    // week, and past that the day itself.
    QString relative(const QDateTime& moment, const QDateTime& now) const;
    // "Today", "Tomorrow", "Yesterday" or the day ("Friday, December 18"
    // within the coming week, else the day and month).
    QString relativeDay(const QDate& day, const QDate& today) const;

    // --- Numbers and sizes
    QString number(qint64 value) const;
    // A size in bytes in decimal units (1 KB = 1000 bytes): "512 bytes",
    // "48 KB", "1.5 MB"; the language's decimal separator and unit words.
    QString fileSize(qint64 bytes) const;
    // The same in a given language's unit words ("en", "ru", "kk"; anything
    // else is English) with the digits and separators of another locale.
    static QString fileSize(qint64 bytes, const QString& language, const QLocale& numbers);

    // --- Text
    // The text with its first letter in the language's upper case and the
    // rest as it is ("пятница, 18 декабря" → "Пятница, 18 декабря"); a
    // text that starts with a number stays as it is ("18 желтоқсан").
    QString sentenceCase(const QString& text) const;
    // Every word of the text with a capital and the rest in small letters,
    // by the language's rules: "Вт, 10 Марта", "Tue, March 10".
    QString titleCase(const QString& text) const;

    // --- Names
    // The name the language gives a locale identifier ("ru_RU" is
    // "Russian (Russia)", "русский (Россия)", "орыс тілі (Ресей)"); none
    // when it knows no name for the identifier's language.
    std::optional<QString> localeName(const QString& identifier) const;

private:
    QString m_language;
    QTimeZone m_zone;
    QLocale m_locale;
};

} // namespace L10n
