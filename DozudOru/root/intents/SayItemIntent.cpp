/*
 * Performing the intent leaves the voice deep link pending in PushCenter.
 */
#include "DozudOru/root/intents/SayItemIntent.h"

#include "DozudOru/app/PushCenter.h"

void SayItemIntent::perform()
{
    PushCenter::shared().setPendingLink(DeepLink::voice());
}
