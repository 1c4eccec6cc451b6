#include "DozudOru/guests/SystemDateText.h"

#include "l10n/engine/SystemDates.h"

namespace SystemDateText {

QString date(const QDateTime& instant, Style style, const QLocale& locale)
{
    const L10n::SystemDates dates(locale);
    const QDate day = dates.dateOf(instant);
    return style == Style::full ? dates.longDate(day) : dates.dayMonth(day, true);
}

QString time(const QDateTime& instant, const QLocale& locale)
{
    return L10n::SystemDates(locale).time(instant);
}

QString dateTime(const QDateTime& instant, Style style, const QLocale& locale)
{
    return date(instant, style, locale) + QStringLiteral(", ") + time(instant, locale);
}

}  // namespace SystemDateText
