#pragma once

#include "DozudOru/calendar/CalendarFilter.h"
#include "api/records/FamilyCircle.h"
#include "api/records/Space.h"
#include "design-system/ui/MenuAction.h"

#include <functional>

// The calendar's menu entries that choose whose entries it shows and open
// the tasks without a date.
namespace CalendarFilterMenu {

// The submenu "calendar.filters": all and mine, one entry per circle (when
// there are any) and one per space, the current filter checked. Its symbol
// is filled while the calendar is narrowed.
MenuAction build(const CalendarFilter& current, const QList<FamilyCircle>& circles, const QList<Space>& spaces,
                 const std::function<void(const CalendarFilter&)>& choose);

// "No due date · 3".
QString unscheduledText(int count);

}  // namespace CalendarFilterMenu
