/*
 * Holds the one process-wide bridge, built on first use without a handler.
 */
#include "DozudOru/app/shims/WatchPhoneBridge.h"

WatchPhoneBridge& WatchPhoneBridge::shared()
{
    static WatchPhoneBridge bridge;
    return bridge;
}
