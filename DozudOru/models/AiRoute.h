#pragma once

// Where a request to an AI model goes: the cloud model, the model on this
// device, the phrase rules, or nowhere until the connection is back.
namespace AiRoute {

enum class Route { remote, device, rules, unavailable };
// What to do without a network: wait for it, or use the device's model.
enum class OfflinePolicy { waitForConnection, device };

// The route of a drafts request.
Route drafts(bool hasNetwork, bool remoteChosen, bool modelReady, OfflinePolicy offlinePolicy);

}  // namespace AiRoute
