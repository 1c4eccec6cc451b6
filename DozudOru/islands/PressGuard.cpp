/*
 * Keeps one deadline and one borrowed clock for the whole process, in function-local statics that
 * the functions below read and overwrite.
 */
#include "DozudOru/islands/PressGuard.h"

#include "platform/clock/SystemClock.h"

namespace press_guard {

QDateTime& until()
{
    static QDateTime value;
    return value;
}

Clock*& clock()
{
    static Clock* value = nullptr;
    return value;
}

} // namespace press_guard

QDateTime PressGuard::until()
{
    return press_guard::until();
}

void PressGuard::hold(const QDateTime& from)
{
    press_guard::until() = from.addMSecs(holdTime.count());
}

bool PressGuard::admits(const QDateTime& now)
{
    const QDateTime& blocked = press_guard::until();
    // The deadline itself passes: after a hold from 0 ms, 299 is refused and 300 admitted. An
    // invalid moment blocks nothing.
    return !blocked.isValid() || now >= blocked;
}

Clock& PressGuard::clock()
{
    Clock* set = press_guard::clock();
    return set ? *set : SystemClock::shared();
}

void PressGuard::setClock(Clock* clock)
{
    press_guard::clock() = clock;
}

void PressGuard::reset()
{
    press_guard::until() = QDateTime();
}
