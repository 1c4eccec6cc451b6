#pragma once

#include "ZazorKit/tasks/Calendar.h"
#include "api/records/Item.h"

#include <QtCore/QDateTime>

// A completion made on the device, without the service: a repeating item
// with a due date moves to its next occurrence whose (edited) due time lies
// after `now`, stepped as the calendar steps its series (in the rule's zone,
// else the calendar's, from the series' first due), with its reminder moved
// along, its steps open again and the turn passed on; past the series' end
// it becomes done. Any other item becomes done at `now`, or open again.
namespace LocalCompletion {

// The most occurrences looked through for the next one.
inline constexpr int maxSteps = 5000;

Item apply(const Item& item, bool done, const QDateTime& now, const Calendar& calendar = Calendar::current());

}  // namespace LocalCompletion
