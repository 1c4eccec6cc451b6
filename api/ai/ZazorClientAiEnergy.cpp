#include "api/client/ZazorClient.h"

#include "api/schema/Schemas/AiEnergyBuy.h"
#include "api/schema/Schemas/AiEnergyBuyResult.h"

QCoro::Task<Components::Schemas::AiEnergyBuyResult> ZazorClient::buyAiEnergy(qint64 size, QString requestId,
                                                                              bool enable) const
{
    Components::Schemas::AiEnergyBuy body;
    body.size = size;
    body.requestId = requestId;
    // "enable" goes only as true; the device's offset is never sent.
    if (enable)
        body.enable = true;
    return makeRequest<Components::Schemas::AiEnergyBuyResult>("POST", Path("api/v1/me/ai/energy"), body);
}
