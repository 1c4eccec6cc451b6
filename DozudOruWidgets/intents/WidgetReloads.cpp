/*
 * Holds the single shared instance, created at the first call.
 */
#include "DozudOruWidgets/intents/WidgetReloads.h"

WidgetReloads& WidgetReloads::shared()
{
    static WidgetReloads reloads;
    return reloads;
}
