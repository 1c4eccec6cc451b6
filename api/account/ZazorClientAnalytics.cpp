#include "api/client/ZazorClient.h"

#include "api/schema/Schemas/AnalyticsBatch.h"
#include "api/schema/Schemas/AnalyticsBatchResult.h"

QCoro::Task<Components::Schemas::AnalyticsBatchResult>
ZazorClient::sendAnalyticsBatch(Components::Schemas::AnalyticsBatch batch, bool authorized) const
{
    return makeRequest<Components::Schemas::AnalyticsBatchResult>("POST", "api/v1/ev/batch", batch, {}, authorized);
}
