/*
 * Carries the AI energy and AI cloud calls, two methods to a path: the HTTP verb alone tells a
 * read from a purchase on me/ai/energy, and a read from a switch-on on me/ai/cloud. Each method
 * names the answer type it wants from makeRequest. The two cloud calls differ in theirs: enabling
 * answers with AiPrefs, not with a new AiCloud.
 */
#include "api/client/ZazorClient.h"

#include "api/schema/Schemas/AiCloud.h"
#include "api/schema/Schemas/AiEnergyBuy.h"
#include "api/schema/Schemas/AiEnergyBuyResult.h"
#include "api/schema/Schemas/AiEnergyResponse.h"
#include "api/schema/Schemas/AiPrefs.h"

QCoro::Task<Components::Schemas::AiEnergyBuyResult> ZazorClient::buyAiEnergy(qint64 size, QString requestId,
                                                                              bool enable) const
{
    Components::Schemas::AiEnergyBuy body;
    body.size = size;
    body.requestId = requestId;
    // "enable" goes only as true; the device's offset is never sent.
    if (enable)
        body.enable = true;
    // No coroutine here: makeRequest's own task goes straight to the caller.
    return makeRequest<Components::Schemas::AiEnergyBuyResult>("POST", Path("api/v1/me/ai/energy"), body);
}

QCoro::Task<Components::Schemas::AiEnergyResponse> ZazorClient::aiEnergy() const
{
    co_return co_await makeRequest<Components::Schemas::AiEnergyResponse>("GET", Path("api/v1/me/ai/energy"));
}

QCoro::Task<Components::Schemas::AiCloud> ZazorClient::aiCloud() const
{
    co_return co_await makeRequest<Components::Schemas::AiCloud>("GET", Path("api/v1/me/ai/cloud"));
}

QCoro::Task<Components::Schemas::AiPrefs> ZazorClient::enableAiCloud() const
{
    co_return co_await makeRequest<Components::Schemas::AiPrefs>("POST", Path("api/v1/me/ai/cloud"));
}
