#pragma once

#include "ZazorKit/analytics/AnalyticsTracker.h"
#include "api/client/ZazorClient.h"

#include <functional>
#include <optional>

// The tracker's send operation over the service. A batch goes with the
// signed-in user's authorisation only when its events belong to that very
// account; every other batch (anonymous, guest, an earlier account's) goes
// without authorisation and with linkIdentity false.
namespace AnalyticsUpload {

// `signedInClient` gives the online client of the signed-in session, none
// otherwise; `signedInAccount` that session's account; `anonymousClient` is
// a network client without authorisation.
AnalyticsTracker::Send send(std::function<std::optional<ZazorClient>()> signedInClient,
                            std::function<std::optional<QString>()> signedInAccount, ZazorClient anonymousClient);

}  // namespace AnalyticsUpload
