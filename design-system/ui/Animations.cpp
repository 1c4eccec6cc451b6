/*
 * Keeps one process-wide atomic switch, set from the environment on first use and changeable
 * afterwards.
 */
#include "design-system/ui/Animations.h"

#include <QtCore/QtGlobal>

#include <atomic>

namespace animations {

std::atomic<bool>& flag()
{
    // Only the exact text 0 starts with animations off.
    static std::atomic<bool> enabled{qEnvironmentVariable("ZAZOR_ANIMATIONS") != QLatin1String("0")};
    return enabled;
}

} // namespace animations

bool Animations::enabled()
{
    return animations::flag().load();
}

void Animations::setEnabled(bool enabled)
{
    animations::flag().store(enabled);
}

std::chrono::milliseconds Animations::duration(std::chrono::milliseconds wanted)
{
    return enabled() ? wanted : std::chrono::milliseconds(0);
}
