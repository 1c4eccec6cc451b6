#include "api/client/ZazorClient.h"

#include "api/records/schema-stand-ins/AnalyticsBatch.h"

QCoro::Task<Components::Schemas::AnalyticsBatchResult>
ZazorClient::sendAnalyticsBatch(Components::Schemas::AnalyticsBatch batch, bool authorized) const
{
    return makeRequest<Components::Schemas::AnalyticsBatchResult>("POST", "api/v1/ev/batch", batch, {}, authorized);
}
