/*
 * Turns the calendar screen's stored settings, filter and dates into the values it shows or asks
 * for. The functions keep no state of their own and leave their inputs unchanged; even the current
 * time comes in through TitleInput instead of being read here.
 */
#include "DozudOru/calendar/CalendarScreenRules.h"

#include "DozudOru/calendar/busy/BusyCircle.h"
#include "DozudOru/calendar/grids/CalendarGridRules.h"
#include "l10n/engine/Formatter.h"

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

QString monthYear(const QDateTime& day, const Calendar& calendar, const L10n::Formatter& formatter, bool withYear)
{
    const QDate date = calendar.date(day);
    if (!withYear)
        return formatter.sentenceCase(formatter.monthName(date.month(), L10n::Formatter::MonthForm::standalone));
    return formatter.monthTitle(date);
}

QString periodTitle(const TitleInput& input, const Calendar& calendar, const L10n::Formatter& formatter,
                    const L10n::SystemDates& system)
{
    // Narrow month mode is left out here and falls to the next case, which names the shown month
    // instead of the strip's date. Without a strip date the selected day stands in.
    if (input.compact && input.mode != QStringLiteral("month")) {
        const QDateTime shown = input.stripVisible.value_or(input.selectedDay);
        const bool thisYear = calendar.date(shown).year() == calendar.date(input.now).year();
        return monthYear(shown, calendar, formatter, !thisYear);
    }
    if (input.mode == QStringLiteral("month"))
        return monthYear(input.month, calendar, formatter);
    // One visible day or none makes no range; both cases reach the last return, which reads
    // selectedDay and not the list.
    if (input.visibleDays.size() >= 2)
        return system.dayMonth(calendar.date(input.visibleDays.first())) + QStringLiteral(" \u2013 ")
               + system.dayMonth(calendar.date(input.visibleDays.last()), true);
    return system.capitalizedFirst(system.weekdayDayMonth(calendar.date(input.selectedDay)));
}

QString refreshKey(const CalendarFilter& filter, const QString& mode, const std::optional<QDateTime>& firstDay,
                   qsizetype circles)
{
    QString seconds = QStringLiteral("0.0");
    // The number's form is fixed so that equal days give equal keys: 1500 ms gives "1.5", while
    // 2000 ms gives "2" and is completed to "2.0". Without a first day the part stays "0.0".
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
    // The filter's id is returned without a lookup in `spaces`, so it may name a space the list
    // does not hold.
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
    // last() needs a non-empty list, so this test has to come first.
    if (visibleDays.isEmpty())
        return std::nullopt;
    return calendar.addingDays(1, visibleDays.last());
}

}  // namespace CalendarScreenRules
