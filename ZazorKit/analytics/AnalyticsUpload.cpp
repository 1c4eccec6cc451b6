#include "ZazorKit/analytics/AnalyticsUpload.h"

#include "api/schema/Schemas/AnalyticsBatch.h"
#include "api/schema/Schemas/AnalyticsBatchResult.h"

namespace analytics_upload {

// The service's count of accepted events is not used: success is enough.
QCoro::Task<> discardResult(QCoro::Task<Components::Schemas::AnalyticsBatchResult> upload)
{
    co_await std::move(upload);
}

}  // namespace analytics_upload

AnalyticsTracker::Send AnalyticsUpload::send(std::function<std::optional<ZazorClient>()> signedInClient,
                                             std::function<std::optional<QString>()> signedInAccount,
                                             ZazorClient anonymousClient)
{
    // Not a coroutine itself: it picks the client and hands back the
    // client's own task, so nothing here has to outlive the call.
    return [signedInClient = std::move(signedInClient), signedInAccount = std::move(signedInAccount),
            anonymousClient = std::move(anonymousClient)](AnalyticsTracker::Batch batch,
                                                          std::optional<QString> accountId,
                                                          AnalyticsTracker::Cancellation cancellation) -> QCoro::Task<> {
        if (accountId && accountId == signedInAccount()) {
            if (const std::optional<ZazorClient> client = signedInClient())
                return analytics_upload::discardResult(
                    client->sendAnalyticsBatch(std::move(batch), true, std::move(cancellation)));
        }
        batch.linkIdentity = false;
        return analytics_upload::discardResult(
            anonymousClient.sendAnalyticsBatch(std::move(batch), false, std::move(cancellation)));
    };
}
