#pragma once

#include "DozudOru/calendar/CalendarFilter.h"
#include "ZazorKit/tasks/Calendar.h"
#include "api/records/FamilyCircle.h"
#include "api/records/Space.h"
#include "l10n/engine/Formatter.h"
#include "l10n/engine/SystemDates.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QLocale>
#include <QtCore/QString>

#include <optional>

// The calendar screen's decisions that need no widget: the effective mode,
// the narrow-width rule, the titles of the header, the keys that restart its
// busy refresh, and the preselections of quick add.
namespace CalendarScreenRules {

// Below this width (points) the screen is narrow; exactly this is wide.
inline constexpr double compactWidth = 760;

// The stored mode when it is "month", "week", "three" or "day", else "month".
QString mode(const QString& stored);
bool isCompact(double width);
// "timeline" after "agenda", "agenda" after anything else.
QString toggledLayout(const QString& layout);
// Whether a mode other than month lays its days out as an agenda.
bool isAgenda(const QString& layout);

// The full (stand-alone) month name and, unless it is this year, the year.
QString monthYear(const QDateTime& day, const Calendar& calendar, const L10n::Formatter& formatter, bool withYear = true);

struct TitleInput {
    QString mode;
    bool compact = false;
    std::optional<QDateTime> stripVisible;
    QDateTime selectedDay;
    QDateTime month;
    QList<QDateTime> visibleDays;
    QDateTime now;
};
// The plain header's title: the month (with its year when not this year)
// of the strip's date when narrow; the shown month in month mode; else the
// day range or the one day. The months are in the interface language; the
// day range and the one day read as the desktop writes dates (`system`).
QString periodTitle(const TitleInput& input, const Calendar& calendar, const L10n::Formatter& formatter,
                    const L10n::SystemDates& system);

// "<filter>|<mode>|<first visible day in seconds, shortest form with .0>|<circles>".
QString refreshKey(const CalendarFilter& filter, const QString& mode, const std::optional<QDateTime>& firstDay,
                   qsizetype circles);

// The space quick add preselects: the filter's space, else the first
// personal space, else the first space.
std::optional<QString> preferredSpaceId(const CalendarFilter& filter, const QList<Space>& spaces);

// The circle whose busy times the screen shows: the one a circle filter
// names, when it is among `circles` and is shared.
std::optional<FamilyCircle> busyCircle(const CalendarFilter& filter, const QList<FamilyCircle>& circles);

// The end of the busy times asked for the visible days: a day after the
// last one; none without days or when that day cannot be formed.
std::optional<QDateTime> busyPeriodEnd(const QList<QDateTime>& visibleDays, const Calendar& calendar);

}  // namespace CalendarScreenRules
