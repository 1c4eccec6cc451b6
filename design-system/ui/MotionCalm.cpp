/*
 * Keeps two independent switches in one shared object. A setter stores the new value before it
 * emits, so listeners that read it back see it; a repeated value emits nothing.
 */
#include "design-system/ui/MotionCalm.h"

MotionCalm& MotionCalm::shared()
{
    // Made on first use and never deleted.
    static MotionCalm* made = new MotionCalm;
    return *made;
}

bool MotionCalm::calm()
{
    return shared().calm_;
}

void MotionCalm::setCalm(bool calm)
{
    MotionCalm& motion = shared();
    if (motion.calm_ == calm)
        return;
    motion.calm_ = calm;
    Q_EMIT motion.changed(calm);
}

bool MotionCalm::reduced()
{
    return shared().reduced_;
}

void MotionCalm::setReduced(bool reduced)
{
    MotionCalm& motion = shared();
    if (motion.reduced_ == reduced)
        return;
    motion.reduced_ = reduced;
    Q_EMIT motion.reducedChanged(reduced);
}
