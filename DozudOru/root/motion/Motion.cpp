#include "DozudOru/root/motion/Motion.h"

#include "design-system/ui/Animations.h"

#include <algorithm>

bool Motion::reduceMotion()
{
    return !Animations::enabled();
}

std::chrono::milliseconds Motion::riseDelay(int index)
{
    return std::chrono::milliseconds(35 * std::clamp(index, 0, 12));
}

std::chrono::milliseconds Motion::wordDelay(int position)
{
    return std::chrono::milliseconds(60 * std::max(position, 0));
}
