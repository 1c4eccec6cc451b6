/*
 * Turns hue degrees into a colour: 180 becomes 0.5 on Qt's scale.
 */
#include "DozudOru/calendar/busy/BusyHue.h"

QColor BusyHue::color(double hue)
{
    return QColor::fromHsvF(float(hue / 360.0), 0.45f, 0.62f, 1.0f);
}
