#include "DozudOru/assistant/view/AssistantHistoryDate.h"

#include "l10n/engine/L10n.h"
#include "l10n/generated/Assistant.h"

namespace AssistantHistoryDate {

namespace {

QString ago(const char* unit, qint64 count)
{
    return L10n::string(QStringLiteral("assistant.ago.") + QLatin1String(unit), {{QStringLiteral("n"), L10n::Argument::number(count)}});
}

} // namespace

QString relative(const QDateTime& date, const QDateTime& now)
{
    const QDate day = date.toLocalTime().date();
    const QDate today = now.toLocalTime().date();
    if (day.addDays(1) == today)
        return L10n::Assistant::yesterday();
    const qint64 seconds = std::max<qint64>(0, date.secsTo(now));
    const qint64 minutes = seconds / 60;
    const qint64 hours = minutes / 60;
    const qint64 days = day.daysTo(today);
    if (hours < 1)
        return ago("minutes", minutes);
    if (days < 1)
        return ago("hours", hours);
    if (days < 7)
        return ago("days", days);
    if (days < 31)
        return ago("weeks", days / 7);
    if (days < 365)
        return ago("months", days / 30);
    return ago("years", days / 365);
}

QString shortDate(const QDateTime& date, const QDateTime& now, const QLocale& locale)
{
    const QDateTime local = date.toLocalTime();
    const QDate today = now.toLocalTime().date();
    if (local.date() == today)
        return locale.toString(local.time(), QLocale::ShortFormat);
    if (local.date().addDays(1) == today)
        return L10n::Assistant::yesterday();
    const qint64 days = local.date().daysTo(today);
    if (days > 6)
        return locale.toString(local.date(), QStringLiteral("d MMM"));
    return locale.dayName(local.date().dayOfWeek(), QLocale::ShortFormat);
}

} // namespace AssistantHistoryDate
