/*
 * Restarts a value animation, or tells the caller that there is nothing to wait for.
 */
#include "DozudOru/islands/KitAnimation.h"

#include "design-system/ui/Animations.h"

#include <QtCore/QVariantAnimation>

bool startKitAnimation(QVariantAnimation* animation, const QVariant& from, const QVariant& to,
                       std::chrono::milliseconds wanted, bool animate)
{
    // Comes before the check, so that a refused start also ends the previous run.
    animation->stop();
    const auto duration = Animations::duration(wanted);
    if (!animate || duration.count() <= 0)
        return false;
    animation->setDuration(int(duration.count()));
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->start();
    return true;
}
