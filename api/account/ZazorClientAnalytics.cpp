/*
 * Sends a batch of analytics events and decodes the result, with the caller choosing whether the
 * request is authorized.
 */
#include "api/client/ZazorClient.h"

#include "api/schema/Schemas/AnalyticsBatch.h"
#include "api/schema/Schemas/AnalyticsBatchResult.h"

QCoro::Task<Components::Schemas::AnalyticsBatchResult>
ZazorClient::sendAnalyticsBatch(Components::Schemas::AnalyticsBatch batch, bool authorized,
                                std::shared_ptr<Cancellation> cancellation) const
{
    // The task may outlive the value it was called on: keep a copy.
    const ZazorClient self = *this;
    Request request = self.buildRequest("POST", "api/v1/ev/batch", {}, Body(batch).bytes(), true);
    // Must be attached before the exchange, because the request is moved into it and cannot be
    // changed afterwards.
    request.cancellation = std::move(cancellation);
    const QByteArray answer = co_await self.exchange(std::move(request), authorized);
    co_return decodeAnswer<Components::Schemas::AnalyticsBatchResult>(answer);
}
