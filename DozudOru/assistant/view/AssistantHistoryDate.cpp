/*
 * Turns a chat's timestamp into words, either as an elapsed amount or as a compact date. Both
 * public functions test calendar days before elapsed time, so midnight matters more than the hours
 * passed. The first counts in local time, the second in its formatter's time zone.
 */
#include "DozudOru/assistant/view/AssistantHistoryDate.h"

#include "l10n/engine/Formatter.h"
#include "l10n/engine/L10n.h"
#include "l10n/engine/SystemDates.h"
#include "l10n/generated/Assistant.h"

namespace AssistantHistoryDate {

namespace {

QString ago(const char* unit, qint64 count)
{
    return L10n::string(QStringLiteral("assistant.ago.") + QLatin1String(unit), {{QStringLiteral("n"), L10n::Argument::number(count)}});
}

// The whole days that have passed from `date` to `now` on the wall clock
// of `zone`: a week ago in the evening is six days and some hours in the
// morning.
qint64 wholeDays(const QDateTime& date, const QDateTime& now, const QTimeZone& zone)
{
    const QDateTime from = date.toTimeZone(zone);
    qint64 days = from.date().daysTo(now.toTimeZone(zone).date());
    // One step back is enough: a day fewer lands on the calendar day before that of `now`.
    if (days > 0 && from.addDays(days) > now)
        --days;
    return days;
}

} // namespace

QString relative(const QDateTime& date, const QDateTime& now)
{
    const QDate day = date.toLocalTime().date();
    const QDate today = now.toLocalTime().date();
    // Tested before any amount, so a chat of 23:50 read at 00:10 says yesterday, not 20 minutes
    // ago.
    if (day.addDays(1) == today)
        return L10n::Assistant::yesterday();
    // A date ahead of `now`, as from a skewed clock, counts as zero seconds and takes the branch
    // under one minute.
    const qint64 seconds = std::max<qint64>(0, date.secsTo(now));
    const qint64 minutes = seconds / 60;
    const qint64 hours = minutes / 60;
    const qint64 days = day.daysTo(today);
    if (minutes < 1) {
        // Never "0 minutes ago".
        const L10n::Formatter formatter;
        return formatter.sentenceCase(formatter.relative(date, now));
    }
    if (hours < 1)
        return ago("minutes", minutes);
    if (days < 1)
        return ago("hours", hours);
    if (days < 7)
        return ago("days", days);
    // The limits keep each count at one or more: 30 days give 4 weeks, 31 give 1 month, 364 give
    // 12 months and 365 give 1 year.
    if (days < 31)
        return ago("weeks", days / 7);
    if (days < 365)
        return ago("months", days / 30);
    return ago("years", days / 365);
}

QString shortDate(const QDateTime& date, const QDateTime& now, const QLocale& locale, const QLocale& system)
{
    const L10n::Formatter formatter(QLocale::languageToCode(locale.language()));
    const QDate day = formatter.dateOf(date);
    const QDate today = formatter.dateOf(now);
    if (day == today)
        return formatter.time(date);
    if (day.addDays(1) == today)
        return L10n::Assistant::yesterday();
    // Monday 20:00 read the next Monday at 09:00 is six whole days, so the weekday still shows;
    // from 20:00 on it is the date.
    if (wholeDays(date, now, formatter.timeZone()) > 6)
        return L10n::SystemDates(system, formatter.timeZone()).dayMonth(day);
    return formatter.weekdayName(day.dayOfWeek(), L10n::Formatter::Length::abbreviated);
}

} // namespace AssistantHistoryDate
