#include "DozudOru/calendar/CalendarScreenRules.h"

#include "DozudOru/calendar/busy/BusyCircle.h"
#include "DozudOru/calendar/grids/CalendarGridRules.h"
#include "l10n/engine/L10n.h"

namespace CalendarScreenRules {

QString mode(const QString& stored)
{
    static const QStringList modes{QStringLiteral("month"), QStringLiteral("week"), QStringLiteral("three"),
                                   QStringLiteral("day")};
    return modes.contains(stored) ? stored : QStringLiteral("month");
}

bool isCompact(double width)
{
    return width < compactWidth;
}

QString toggledLayout(const QString& layout)
{
    return isAgenda(layout) ? QStringLiteral("timeline") : QStringLiteral("agenda");
}

bool isAgenda(const QString& layout)
{
    return layout == QStringLiteral("agenda");
}

QString monthYear(const QDateTime& day, const Calendar& calendar, const QLocale& locale, bool withYear)
{
    const QDate date = calendar.date(day);
    const QString month = locale.standaloneMonthName(date.month(), QLocale::LongFormat);
    if (!withYear)
        return month;
    return month + QLatin1Char(' ') + locale.toString(date, QStringLiteral("yyyy"));
}

QString periodTitle(const TitleInput& input, const Calendar& calendar, const QLocale& formatting,
                    const QLocale& system)
{
    if (input.compact && input.mode != QStringLiteral("month")) {
        const QDateTime shown = input.stripVisible.value_or(input.selectedDay);
        const bool thisYear = calendar.date(shown).year() == calendar.date(input.now).year();
        return CalendarGridRules::capitalizedFirst(monthYear(shown, calendar, formatting, !thisYear));
    }
    if (input.mode == QStringLiteral("month"))
        return CalendarGridRules::capitalizedFirst(monthYear(input.month, calendar, formatting));
    if (input.visibleDays.size() >= 2) {
        const QDate first = calendar.date(input.visibleDays.first());
        const QDate last = calendar.date(input.visibleDays.last());
        return system.toString(first, QStringLiteral("d MMM")) + QStringLiteral(" \u2013 ")
            + system.toString(last, QStringLiteral("d MMM yyyy"));
    }
    return CalendarGridRules::capitalizedFirst(system.toString(calendar.date(input.selectedDay), QStringLiteral("dddd, d MMMM")));
}

QString refreshKey(const CalendarFilter& filter, const QString& mode, const std::optional<QDateTime>& firstDay,
                   qsizetype circles)
{
    QString seconds = QStringLiteral("0.0");
    if (firstDay) {
        const double value = double(firstDay->toMSecsSinceEpoch()) / 1000.0;
        seconds = QString::number(value, 'f', QLocale::FloatingPointShortest);
        if (!seconds.contains(QLatin1Char('.')))
            seconds += QStringLiteral(".0");
    }
    return filter.describe() + QLatin1Char('|') + mode + QLatin1Char('|') + seconds + QLatin1Char('|')
        + QString::number(circles);
}

std::optional<QString> preferredSpaceId(const CalendarFilter& filter, const QList<Space>& spaces)
{
    if (filter.kind() == CalendarFilter::Kind::space)
        return filter.id();
    for (const Space& space : spaces) {
        if (space.kind == QStringLiteral("personal"))
            return space.id;
    }
    if (!spaces.isEmpty())
        return spaces.first().id;
    return std::nullopt;
}

std::optional<FamilyCircle> busyCircle(const CalendarFilter& filter, const QList<FamilyCircle>& circles)
{
    if (filter.kind() != CalendarFilter::Kind::circle)
        return std::nullopt;
    for (const FamilyCircle& circle : circles) {
        if (circle.id == filter.id() && BusyCircle::isShared(circle))
            return circle;
    }
    return std::nullopt;
}

std::optional<QDateTime> busyPeriodEnd(const QList<QDateTime>& visibleDays, const Calendar& calendar)
{
    if (visibleDays.isEmpty())
        return std::nullopt;
    return calendar.addingDays(1, visibleDays.last());
}

QString relativeWhen(const QDateTime& instant, const QDateTime& now, const QLocale& locale)
{
    const QDateTime local = instant.toLocalTime();
    const QDate today = now.toLocalTime().date();
    if (local.date() == today)
        return locale.toString(local.time(), QLocale::ShortFormat);
    if (local.date().addDays(1) == today)
        return L10n::string(QStringLiteral("due.yesterday"));
    return locale.toString(local.date(), QLocale::ShortFormat);
}

}  // namespace CalendarScreenRules
