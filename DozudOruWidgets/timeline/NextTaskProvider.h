#pragma once

#include "DozudOruWidgets/timeline/ZazorTimeline.h"

// The next-task widget's timeline: the base moment and one second after
// each timed task due in the next half hour, so the widget moves on to the
// following task as each one falls due.
namespace NextTaskProvider {

ZazorTimeline timeline(const ZazorEntry& base);
ZazorTimeline timeline(const QDateTime& now, const Calendar& calendar, const std::optional<QString>& folder);

}  // namespace NextTaskProvider
