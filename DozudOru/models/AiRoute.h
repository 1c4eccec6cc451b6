#pragma once

#include "DozudOru/models/AiOfflinePolicy.h"

// Where a request to an AI model goes: the cloud model, the model on this
// device, the phrase rules, or nowhere until the connection is back.
namespace AiRoute {

enum class Route { device, remote, rules, unavailable };
using OfflinePolicy = AiOfflinePolicy;

// The route of a drafts request.
Route drafts(bool hasNetwork, bool remoteChosen, bool modelReady, OfflinePolicy offlinePolicy);
// The route of a chat request: the rules never answer a chat.
Route chat(bool hasNetwork, bool remoteReady, bool modelReady, OfflinePolicy offlinePolicy);
// Whether drafts may fall back to the device or the rules after the service
// failed with `errorCode`: not after a moderation outcome, which the user
// has to see.
bool allowsDraftFallback(const QString& errorCode);

}  // namespace AiRoute
