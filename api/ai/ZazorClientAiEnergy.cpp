#include "api/client/ZazorClient.h"

#include "api/records/schema-stand-ins/AiEnergyBuy.h"
#include "api/records/schema-stand-ins/AiEnergyBuyResult.h"

QCoro::Task<Components::Schemas::AiEnergyBuyResult> ZazorClient::buyAiEnergy(qint64 size, QString requestId,
                                                                              bool enable) const
{
    Components::Schemas::AiEnergyBuy body;
    body.size = size;
    body.requestId = requestId;
    // "enable" goes only as true; the device's offset is never sent.
    if (enable)
        body.enable = true;
    co_return co_await makeRequest<Components::Schemas::AiEnergyBuyResult>("POST", Path("api/v1/me/ai/energy"), body);
}
