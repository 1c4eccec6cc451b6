/*
 * Writes an instant as text through L10n::SystemDates and L10n::LocalePatterns. dateTime() passes
 * one locale and style to both date() and join(), so the joining words suit the length of the
 * date.
 */
#include "DozudOru/guests/SystemDateText.h"

#include "l10n/engine/SystemDates.h"

namespace SystemDateText {

QString date(const QDateTime& instant, Style style, const QLocale& locale)
{
    const L10n::SystemDates dates(locale);
    const QDate day = dates.dateOf(instant);
    switch (style) {
    case Style::complete: return dates.fullDate(day);
    case Style::full: return dates.longDate(day);
    case Style::abbreviated: return dates.dayMonth(day, true);
    case Style::numeric: return dates.numericDate(day);
    }
    // Reached only by a Style value outside the four cases, which is written like `abbreviated`.
    return dates.dayMonth(day, true);
}

QString time(const QDateTime& instant, const QLocale& locale)
{
    return L10n::SystemDates(locale).time(instant);
}

QString dateTime(const QDateTime& instant, Style style, const QLocale& locale)
{
    return date(instant, style, locale) + join(locale, style) + time(instant, locale);
}

QString join(const QLocale& locale, Style style)
{
    return L10n::LocalePatterns::dateTimeJoin(locale, style);
}

}  // namespace SystemDateText
