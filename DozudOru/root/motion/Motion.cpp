/*
 * Answers whether motion is reduced and how long rows and words wait, around one process-wide
 * pointer to the followed desktop.
 */
#include "DozudOru/root/motion/Motion.h"

#include "design-system/ui/Animations.h"
#include "platform/motion/DesktopMotion.h"

#include <QtCore/QPointer>

#include <algorithm>

namespace motion {

// The QPointer turns null when the desktop is destroyed, so reduceMotion then falls back to the
// switch alone.
QPointer<const DesktopMotion>& desktop()
{
    static QPointer<const DesktopMotion> followed;
    return followed;
}

}  // namespace motion

bool Motion::reduceMotion()
{
    const DesktopMotion* desktop = motion::desktop();
    return !Animations::enabled() || (desktop && desktop->animationsOff());
}

void Motion::followDesktop(const DesktopMotion* desktop)
{
    motion::desktop() = desktop;
}

void Motion::followChanges(QObject* context, std::function<void()> changed)
{
    // Binds to the desktop followed at this moment; a later followDesktop does not move the
    // connection.
    if (const DesktopMotion* desktop = motion::desktop())
        QObject::connect(desktop, &DesktopMotion::changed, context, std::move(changed));
}

std::chrono::milliseconds Motion::riseDelay(int index)
{
    // Index 3 waits 105 ms, 12 and above 420 ms, negative ones nothing.
    return std::chrono::milliseconds(35 * std::clamp(index, 0, 12));
}

std::chrono::milliseconds Motion::wordDelay(int position)
{
    return std::chrono::milliseconds(60 * std::max(position, 0));
}
