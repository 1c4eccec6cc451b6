/*
 * Writes dates and times in one locale's order and words, as seen in one time zone. An instant is
 * first moved to m_zone; its date or time then goes through a Qt pattern or an ICU skeleton from
 * LocalePatterns. The ICU forms fall back to numericDateTime when they come out empty, and
 * relative wording comes from FormatTexts.
 */
#include "l10n/engine/SystemDates.h"

#include "l10n/engine/FormatTexts.h"

namespace L10n {

using LocalePatterns::DateFields;

SystemDates::SystemDates() : SystemDates(QLocale::system()) {}

// An invalid zone becomes UTC, so every later conversion has a valid target.
SystemDates::SystemDates(const QLocale& locale, const QTimeZone& zone)
    : m_locale(locale), m_zone(zone.isValid() ? zone : QTimeZone::utc())
{
}

// The day depends on the zone: 23:30 in UTC is already the next day at UTC+3.
QDate SystemDates::dateOf(const QDateTime& instant) const
{
    return instant.toTimeZone(m_zone).date();
}

QString SystemDates::time(const QTime& time) const
{
    return m_locale.toString(time, LocalePatterns::shortClock(m_locale));
}

QString SystemDates::time(const QDateTime& instant) const
{
    return time(instant.toTimeZone(m_zone).time());
}

QString SystemDates::numericDate(const QDate& date) const
{
    return m_locale.toString(date, QLocale::ShortFormat);
}

// The length given to dateTimeJoin must match the form of the date, since a locale may join a
// numeric date and a longer one to the time differently.
QString SystemDates::numericDateTime(const QDateTime& instant) const
{
    return numericDate(dateOf(instant)) + LocalePatterns::dateTimeJoin(m_locale, LocalePatterns::DateLength::numeric)
        + time(instant);
}

QString SystemDates::weekdayDayMonth(const QDate& date) const
{
    return format(date, {.weekday = true, .month = true});
}

QString SystemDates::shortWeekdayDayMonth(const QDate& date) const
{
    return format(date, {.weekday = true, .month = true, .shortWeekday = true});
}

QString SystemDates::weekdayDay(const QDate& date) const
{
    return m_locale.toString(date, LocalePatterns::weekdayDay(m_locale));
}

// From "dddd, MMMM d, yyyy" this makes "MMM d, yyyy" with the year and "MMM d" without it.
QString SystemDates::dayMonth(const QDate& date, bool withYear) const
{
    return format(date, {.month = true, .year = withYear, .shortMonth = true});
}

QString SystemDates::longDate(const QDate& date, bool withYear) const
{
    return format(date, {.month = true, .year = withYear});
}

QString SystemDates::fullDate(const QDate& date) const
{
    return m_locale.toString(date, QLocale::LongFormat);
}

QString SystemDates::monthYear(const QDateTime& instant) const
{
    const QString text = LocalePatterns::monthYear(m_locale, dateOf(instant));
    return text.isEmpty() ? numericDateTime(instant) : text;
}

QString SystemDates::abbreviatedDateTime(const QDateTime& instant) const
{
    return dayMonth(dateOf(instant), true) + LocalePatterns::dateTimeJoin(m_locale, LocalePatterns::DateLength::abbreviated)
        + time(instant);
}

QString SystemDates::dayMonthTime(const QDateTime& instant, bool abbreviated) const
{
    // In a skeleton "j" asks for the locale's preferred hour cycle, 12 or 24 hours.
    return fromSkeleton(instant, abbreviated ? "MMMdjmm" : "MMMMdjmm");
}

QString SystemDates::shortWeekdayTime(const QDateTime& instant) const
{
    return fromSkeleton(instant, "Ejmm");
}

QString SystemDates::relative(const QDateTime& moment, const QDateTime& now) const
{
    const QString language = FormatTexts::languageOf(m_locale);
    if (const std::optional<QString> words = FormatTexts::relative(moment, now, m_zone, language, m_locale))
        return *words;
    // Further off it stays relative, in weeks, months and years.
    return FormatTexts::relativeFar(moment, now, m_zone, language, m_locale);
}

QString SystemDates::capitalizedFirst(const QString& text) const
{
    if (text.isEmpty())
        return text;
    // A character outside the basic plane takes two UTF-16 units, which must be upper-cased
    // together. The size check keeps a lone high surrogate to one unit.
    const qsizetype first = text.at(0).isHighSurrogate() && text.size() > 1 ? 2 : 1;
    return m_locale.toUpper(text.left(first)) + text.mid(first);
}

QString SystemDates::format(const QDate& date, const DateFields& fields) const
{
    return m_locale.toString(date, LocalePatterns::dateFields(m_locale, fields));
}

// The move to m_zone has to happen here: LocalePatterns::fromSkeleton reads only the wall clock
// and ignores the zone it came from.
QString SystemDates::fromSkeleton(const QDateTime& instant, const char* skeleton) const
{
    const QString text = LocalePatterns::fromSkeleton(m_locale, instant.toTimeZone(m_zone), skeleton);
    return text.isEmpty() ? numericDateTime(instant) : text;
}

} // namespace L10n
