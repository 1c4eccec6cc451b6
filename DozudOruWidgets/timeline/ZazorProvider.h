#pragma once

#include "DozudOruWidgets/timeline/ZazorTimeline.h"

// The timeline of the today, habits, mascot and say widgets: now, the next
// midnight and the one after, all from one read of the file, rebuilt after
// 30 minutes or at the next midnight, whichever comes first.
namespace ZazorProvider {

ZazorEntry placeholder(const QDateTime& now, const Calendar& calendar);
ZazorTimeline timeline(const QDateTime& now, const Calendar& calendar, const std::optional<QString>& folder);

}  // namespace ZazorProvider
