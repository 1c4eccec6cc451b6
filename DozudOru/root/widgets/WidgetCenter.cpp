/*
 * Counts a reload before signalling it, so slots read the new number.
 */
#include "DozudOru/root/widgets/WidgetCenter.h"

WidgetCenter& WidgetCenter::shared()
{
    static WidgetCenter center;
    return center;
}

void WidgetCenter::reloadAllTimelines()
{
    ++reloads_;
    Q_EMIT timelinesReloaded();
}
