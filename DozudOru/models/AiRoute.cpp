/*
 * Picks where an AI request goes from the network, the service, the local model and the policy off
 * line.
 */
#include "DozudOru/models/AiRoute.h"

#include "DozudOru/models/ModerationFallback.h"

namespace AiRoute {

Route drafts(bool hasNetwork, bool remoteChosen, bool modelReady, OfflinePolicy offlinePolicy)
{
    if (hasNetwork && remoteChosen)
        return Route::remote;
    if (!hasNetwork && offlinePolicy == OfflinePolicy::waitForConnection)
        return Route::unavailable;
    // With a network but no service chosen the policy is not asked: a missing model then gives the
    // rules, not unavailable.
    return modelReady ? Route::device : Route::rules;
}

Route chat(bool hasNetwork, bool remoteReady, bool modelReady, OfflinePolicy offlinePolicy)
{
    const Route route = drafts(hasNetwork, remoteReady, modelReady, offlinePolicy);
    return route == Route::rules ? Route::unavailable : route;
}

bool allowsDraftFallback(const QString& errorCode)
{
    return !ModerationFallbacks::fromErrorCode(errorCode).has_value();
}

}  // namespace AiRoute
