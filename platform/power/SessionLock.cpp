#include "platform/power/SessionLock.h"

#include "platform/power/ScreenSaverSessionLock.h"

SessionLock& SessionLock::system()
{
    // The desktops this program runs on tell their lock through their
    // screen saver on the session bus.
    static ScreenSaverSessionLock lock;
    return lock;
}
