#include "api/client/ZazorClient.h"

#include "api/records/schema-stand-ins/AnalyticsBatch.h"
#include "api/records/schema-stand-ins/AnalyticsBatchResult.h"

QCoro::Task<Components::Schemas::AnalyticsBatchResult>
ZazorClient::sendAnalyticsBatch(Components::Schemas::AnalyticsBatch batch, bool authorized) const
{
    co_return co_await makeRequest<Components::Schemas::AnalyticsBatchResult>("POST", Path("api/v1/ev/batch"), batch,
                                                                              {}, authorized);
}
