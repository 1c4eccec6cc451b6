#include "DozudOru/models/AiRoute.h"

namespace AiRoute {

Route drafts(bool hasNetwork, bool remoteChosen, bool modelReady, OfflinePolicy offlinePolicy)
{
    if (hasNetwork && remoteChosen)
        return Route::remote;
    if (!hasNetwork && offlinePolicy == OfflinePolicy::waitForConnection)
        return Route::unavailable;
    return modelReady ? Route::device : Route::rules;
}

}  // namespace AiRoute
