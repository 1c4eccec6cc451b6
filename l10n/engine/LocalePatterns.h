#pragma once

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtCore/QString>
#include <QtCore/QTimeZone>

// A locale's own patterns for the shorter forms of a date and for its
// clock, which both the interface language's Formatter and the system
// locale's SystemDates write with, so that neither keeps a fixed pattern
// of its own.
//
// Qt offers only whole date formats per locale, so a form of some fields
// keeps those fields from the locale's long date format, in its order and
// with its separators ("dddd, MMMM d, yyyy" gives "MMM d" for a day and
// abbreviated month, "d. MMM" in German). The forms no long date holds (a
// numeric date with its whole year, a month with its year, a day joined to
// its time) are the locale's own patterns for those fields, from ICU.
namespace L10n::LocalePatterns {

// The fields kept from the long date format besides the day.
struct DateFields {
    bool weekday = false;
    bool month = false;
    bool year = false;
    bool shortWeekday = false;
    bool shortMonth = false;
};

// A Qt date pattern: the locale's long date format reduced to the day and
// the fields asked for.
QString dateFields(const QLocale& locale, const DateFields& fields);

// A Qt date pattern for the abbreviated weekday and the day number, the
// week's column heads: "ddd d" in English, "ddd, d" in Russian, "d, ddd"
// in Kazakh.
QString weekdayDay(const QLocale& locale);

// A Qt time pattern: the locale's short clock, hours and minutes, without
// the seconds some short formats (the C locale's) carry.
QString shortClock(const QLocale& locale);

// A wall-clock date and time written in the locale's pattern for an ICU
// skeleton of fields ("yMd", "yMMMM", "MMMdjmm"); empty when ICU has no
// pattern for it.
QString fromSkeleton(const QLocale& locale, const QDateTime& wallClock, const char* skeleton);

// A month standing alone with its year, in the locale's order and words:
// "December 2026", "декабрь 2026 г.", "2026 ж. желтоқсан"; empty when ICU
// has no pattern for it.
QString monthYear(const QLocale& locale, const QDate& date);

// How much of a date stands before a time: the long date with its weekday,
// the long date ("December 18, 2026"), the abbreviated one ("Dec 18, 2026")
// or the numeric one ("12/18/26").
enum class DateLength { complete, full, abbreviated, numeric };

// The words the locale puts between a date of `length` and its short time,
// from ICU's pattern for both: " at " or ", " in English, " в " or ", " in
// Russian, ", " in Kazakh, a space after a numeric date in Japanese. A
// comma where the time comes first or the pattern does not read.
QString dateTimeJoin(const QLocale& locale, DateLength length);

} // namespace L10n::LocalePatterns
