/*
 * Writes dates, times, ranges, relative times, sizes and locale names for one of three languages
 * in one time zone. The constructors settle the language, zone and locale once, and the const
 * methods only read them. An instant becomes a wall-clock date and time through dateOf and timeOf
 * before it is written. Longer forms are joined from shorter ones, so a change to time() or
 * dayMonth() also shows in the ranges and the date-time forms. Relative words and sizes come from
 * FormatTexts, locale names from ICU.
 */
#include "l10n/engine/Formatter.h"

#include "l10n/engine/FormatTexts.h"
#include "l10n/engine/IcuLocale.h"
#include "l10n/engine/L10n.h"
#include "l10n/engine/LocalePatterns.h"

#include <unicode/locid.h>

namespace L10n {
namespace formatter {

using namespace Qt::StringLiterals;

// An en dash between the two ends of a range. Ranges of bare numbers
// ("18–20", "09:00–10:30") take it without spaces, ranges of longer pieces
// with a space on each side.
const QString dash = u"\u2013"_s;
const QString spacedDash = u" \u2013 "_s;

QString knownLanguage(const QString& language)
{
    // Only the exact codes match: "ru-RU" or "RU" gives "en". m_language therefore holds one of
    // three values, and a test against "en" elsewhere splits English from Russian and Kazakh.
    return language == u"ru" || language == u"kk" ? language : u"en"_s;
}

QLocale localeOf(const QString& language)
{
    if (language == u"ru")
        return QLocale(QLocale::Russian, QLocale::Russia);
    if (language == u"kk")
        return QLocale(QLocale::Kazakh, QLocale::Kazakhstan);
    // The territory matters as much as the language: United States English brings the AM/PM clock
    // that the English branch of timeRange counts on.
    return QLocale(QLocale::English, QLocale::UnitedStates);
}

QLocale::FormatType typeOf(Formatter::Length length)
{
    return length == Formatter::Length::full ? QLocale::LongFormat : QLocale::ShortFormat;
}

// The locale's own order and punctuation for the day with these fields;
// Qt writes the month inside a date in its grammatical case ("18 декабря")
// and, in Russian and Kazakh, both names in small letters.
QString datePattern(const QLocale& locale, LocalePatterns::DateFields fields, Formatter::Length weekday,
                    Formatter::Length month)
{
    fields.shortWeekday = weekday == Formatter::Length::abbreviated;
    fields.shortMonth = month == Formatter::Length::abbreviated;
    return LocalePatterns::dateFields(locale, fields);
}

// The words the locale puts between a day of this length and its time.
QString dateTimeJoin(const QLocale& locale, Formatter::Length length)
{
    return LocalePatterns::dateTimeJoin(locale, length == Formatter::Length::full ? LocalePatterns::DateLength::full
                                                                                  : LocalePatterns::DateLength::abbreviated);
}

} // namespace formatter

using namespace Qt::StringLiterals;

// The language is read once here, so a Formatter kept across a configure() goes on writing the old
// one.
Formatter::Formatter() : Formatter(L10n::locale()) {}

Formatter::Formatter(const QTimeZone& zone) : Formatter(L10n::locale(), zone) {}

// m_locale is built from m_language, so m_language must stay declared before it in the class:
// members are initialised in declaration order, not in the order of this list.
Formatter::Formatter(const QString& language, const QTimeZone& zone)
    : m_language(formatter::knownLanguage(language)),
      m_zone(zone.isValid() ? zone : QTimeZone::utc()),
      m_locale(formatter::localeOf(m_language))
{
}

QDate Formatter::dateOf(const QDateTime& instant) const
{
    return instant.toTimeZone(m_zone).date();
}

QTime Formatter::timeOf(const QDateTime& instant) const
{
    return instant.toTimeZone(m_zone).time();
}

QString Formatter::time(const QTime& time) const
{
    return m_locale.toString(time, LocalePatterns::shortClock(m_locale));
}

QString Formatter::time(const QDateTime& instant) const
{
    return time(timeOf(instant));
}

QString Formatter::timeRange(const QTime& start, const QTime& end) const
{
    if (m_language != u"en")
        return time(start) + formatter::dash + time(end);
    // "9:00 – 10:30 AM": one half of the day is said once.
    if ((start.hour() < 12) == (end.hour() < 12)) {
        // "h" alone counts 24 hours: the start's hour on the 12-hour clock.
        const QTime twelve(start.hour() % 12 == 0 ? 12 : start.hour() % 12, start.minute());
        // A start of 13:30 becomes 1:30 and 0:15 becomes 12:15, so 13:30 to 14:45 reads "1:30 –
        // 2:45 PM"; time(end) carries the only AM/PM mark.
        return m_locale.toString(twelve, u"h:mm"_s) + formatter::spacedDash + time(end);
    }
    return time(start) + formatter::spacedDash + time(end);
}

QString Formatter::timeRange(const QDateTime& start, const QDateTime& end) const
{
    // Days are compared in m_zone, so two instants may share a day in one zone and not in another.
    if (dateOf(start) == dateOf(end))
        return timeRange(timeOf(start), timeOf(end));
    return dayMonthTime(start) + formatter::spacedDash + dayMonthTime(end);
}

QString Formatter::hourLabel(int hour) const
{
    // Hour 24, the end of a day, wraps to 0 ("12 AM", "00:00"); QTime(24, 0) would be invalid and
    // print nothing. `hour` must not be negative, since the remainder keeps its sign.
    return m_locale.toString(QTime(hour % 24, 0), m_language == u"en" ? u"h AP"_s : u"HH:mm"_s);
}

QString Formatter::shortDate(const QDate& date) const
{
    // The numeric date with its whole year ("12/18/2026"), which Qt's short
    // format cuts to two digits in some locales.
    const QString numeric = LocalePatterns::fromSkeleton(m_locale, QDateTime(date, QTime(0, 0), QTimeZone::utc()), "yMd");
    return numeric.isEmpty() ? m_locale.toString(date, QLocale::ShortFormat) : numeric;
}

QString Formatter::shortDateTime(const QDateTime& instant) const
{
    return shortDate(instant) + LocalePatterns::dateTimeJoin(m_locale, LocalePatterns::DateLength::numeric)
        + time(instant);
}

QString Formatter::dayMonth(const QDate& date, Length length) const
{
    return m_locale.toString(date, formatter::datePattern(m_locale, {.month = true}, length, length));
}

QString Formatter::dayMonthYear(const QDate& date, Length length) const
{
    return m_locale.toString(date, formatter::datePattern(m_locale, {.month = true, .year = true}, length, length));
}

QString Formatter::dayMonthMaybeYear(const QDate& date, int currentYear, Length length) const
{
    return date.year() == currentYear ? dayMonth(date, length) : dayMonthYear(date, length);
}

QString Formatter::weekdayDayMonth(const QDate& date, Length length) const
{
    return weekdayDayMonth(date, length, length);
}

QString Formatter::weekdayDayMonth(const QDate& date, Length weekday, Length month) const
{
    return m_locale.toString(date, formatter::datePattern(m_locale, {.weekday = true, .month = true}, weekday, month));
}

QString Formatter::weekdayDay(const QDate& date) const
{
    return m_locale.toString(date, LocalePatterns::weekdayDay(m_locale));
}

QString Formatter::fullDate(const QDate& date) const
{
    return m_locale.toString(date, QLocale::LongFormat);
}

QString Formatter::dayMonthTime(const QDateTime& instant, Length length) const
{
    return dayMonth(dateOf(instant), length) + formatter::dateTimeJoin(m_locale, length) + time(instant);
}

QString Formatter::dayMonthYearTime(const QDateTime& instant, Length length) const
{
    return dayMonthYear(dateOf(instant), length) + formatter::dateTimeJoin(m_locale, length) + time(instant);
}

QString Formatter::monthYear(const QDate& date) const
{
    const QString text = LocalePatterns::monthYear(m_locale, date);
    // QString::number writes the year without grouping, where m_locale.toString would make it
    // "2,026" in English.
    return text.isEmpty() ? monthName(date.month(), MonthForm::standalone) + u' ' + QString::number(date.year()) : text;
}

QString Formatter::monthTitle(int year, int month) const
{
    return sentenceCase(monthName(month, MonthForm::standalone)) + u' ' + QString::number(year);
}

QString Formatter::monthName(int month, MonthForm form, Length length) const
{
    const QLocale::FormatType type = formatter::typeOf(length);
    // The two forms differ in Russian: month 12 is "декабря" inside a date and "декабрь" alone. Qt
    // gives an empty name outside 1 to 12.
    const QString name =
        form == MonthForm::inDate ? m_locale.monthName(month, type) : m_locale.standaloneMonthName(month, type);
    // Russian and Kazakh write months in small letters; the locale data
    // capitalises some standalone Kazakh names.
    return m_language == u"en" ? name : m_locale.toLower(name);
}

QString Formatter::weekdayName(int isoWeekday, Length length, bool title) const
{
    const QString name = m_locale.standaloneDayName(isoWeekday, formatter::typeOf(length));
    const QString lower = m_language == u"en" ? name : m_locale.toLower(name);
    // Lowering comes first, so the result does not depend on how the locale data capitalises the
    // name; `title` then raises just the first letter.
    return title ? sentenceCase(lower) : lower;
}

QString Formatter::relative(const QDateTime& moment, const QDateTime& now) const
{
    // No words means the moment is too far off, and the day is written instead. Its year shows
    // when it differs from the year of `now`, both read in m_zone.
    if (const std::optional<QString> words = FormatTexts::relative(moment, now, m_zone, m_language, m_locale))
        return *words;
    return dayMonthMaybeYear(dateOf(moment), dateOf(now).year(), Length::abbreviated);
}

QString Formatter::relativeDay(const QDate& day, const QDate& today) const
{
    const qint64 days = today.daysTo(day);
    if (days == 0)
        return FormatTexts::text(m_language, u"today");
    if (days == 1)
        return FormatTexts::text(m_language, u"tomorrow");
    if (days == -1)
        return FormatTexts::text(m_language, u"yesterday");
    // Six days ahead is the last to get a weekday, since a seventh would repeat today's. From
    // Friday 18 December 2026, the 24th reads "Thursday, December 24" and the 25th "December 25".
    if (days > 1 && days < 7)
        return sentenceCase(weekdayDayMonth(day));
    return dayMonthMaybeYear(day, today.year());
}

QString Formatter::number(qint64 value) const
{
    return m_locale.toString(value);
}

QString Formatter::fileSize(qint64 bytes) const
{
    return FormatTexts::fileSize(bytes, m_language, m_locale);
}

QString Formatter::sentenceCase(const QString& text) const
{
    // "18 желтоқсан" starts with its number: the month stays small.
    if (text.isEmpty() || !text.at(0).isLetter())
        return text;
    return m_locale.toUpper(text.left(1)) + text.mid(1);
}

QString Formatter::titleCase(const QString& text) const
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        if (text.at(i).isSpace()) {
            out += text.at(i++);
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && !text.at(end).isSpace())
            ++end;
        // A character outside the basic plane takes two UTF-16 units, and both go to toUpper
        // together, as half a pair has no upper case. The length test keeps a lone high surrogate
        // within its word.
        const qsizetype first = text.at(i).isHighSurrogate() && end - i > 1 ? 2 : 1;
        out += m_locale.toUpper(text.mid(i, first)) + m_locale.toLower(text.mid(i + first, end - i - first));
        i = end;
    }
    return out;
}

std::optional<QString> Formatter::localeName(const QString& identifier) const
{
    const icu::Locale named = IcuLocale::named(identifier);
    // Identifiers such as "und" parse well but carry no language, so an empty code is refused as
    // well as a bogus locale.
    if (named.isBogus() || *named.getLanguage() == '\0')
        return std::nullopt;
    // `language` is the one the name is written in, `named` the one being named. The bare language
    // is checked before the full name, because ICU would still build a full name around an unknown
    // code and its region.
    const icu::Locale language(m_language.toLatin1().constData());
    icu::UnicodeString name;
    // ICU falls back to the code itself for a language it cannot name.
    if (IcuLocale::text(named.getDisplayLanguage(language, name)) == QString::fromLatin1(named.getLanguage()))
        return std::nullopt;
    name.remove();
    return IcuLocale::text(named.getDisplayName(language, name));
}

} // namespace L10n
