#include "api/client/ZazorClient.h"

#include "api/finance/FinanceOperationDraft.h"
#include "api/finance/FinanceOperationsQuery.h"
#include "api/schema/Schemas/CreateFinanceCategoryBody.h"
#include "api/schema/Schemas/CreateFinanceObjectBody.h"
#include "api/schema/Schemas/FinanceCategory.h"
#include "api/schema/Schemas/FinanceObject.h"
#include "api/schema/Schemas/FinanceOperation.h"
#include "api/schema/Schemas/FinanceOperationPage.h"
#include "api/schema/Schemas/FinanceOverview.h"
#include "api/schema/Schemas/FinanceSource.h"
#include "api/schema/Schemas/UpdateFinanceOperationBody.h"

using Components::Schemas::CreateFinanceCategoryBody;
using Components::Schemas::CreateFinanceObjectBody;
using Components::Schemas::FinanceCategory;
using Components::Schemas::FinanceObject;
using Components::Schemas::FinanceOperation;
using Components::Schemas::FinanceOperationPage;
using Components::Schemas::FinanceOverview;
using Components::Schemas::FinanceSource;
using Components::Schemas::UpdateFinanceOperationBody;

namespace zazor_client_finance {

// The create body: the draft's own keys, item link included, with the
// request's keys in the same object.
QJsonObject createBody(const FinanceOperationDraft& draft, const std::optional<QString>& id,
                       const std::optional<QString>& sourceKey, FinanceSource source, bool needsReview)
{
    return JsonWriter(draft.toJsonObject())
        .set("id", id)
        .set("sourceKey", sourceKey)
        .set("source", source)
        .set("needsReview", needsReview)
        .object();
}

}  // namespace zazor_client_finance

QCoro::Task<FinanceOverview> ZazorClient::finance() const
{
    return makeRequest<FinanceOverview>("GET", "api/v1/finance");
}

QCoro::Task<FinanceOperationPage> ZazorClient::financeOperations(FinanceOperationsQuery query) const
{
    return makeRequest<FinanceOperationPage>("GET", "api/v1/finance/operations", {}, query.parameters());
}

QCoro::Task<FinanceOperation> ZazorClient::createFinanceOperation(FinanceOperationDraft draft,
                                                                  std::optional<QString> id,
                                                                  std::optional<QString> sourceKey,
                                                                  FinanceSource source, bool needsReview) const
{
    const QJsonObject body = zazor_client_finance::createBody(draft, id, sourceKey, source, needsReview);
    return makeRequest<FinanceOperation>("POST", "api/v1/finance/operations", body);
}

QCoro::Task<FinanceOperation> ZazorClient::updateFinanceOperation(QString id, UpdateFinanceOperationBody body) const
{
    return makeRequest<FinanceOperation>("PATCH", Path("api/v1/finance/operations") / id, body);
}

QCoro::Task<FinanceCategory> ZazorClient::createFinanceCategory(CreateFinanceCategoryBody body) const
{
    return makeRequest<FinanceCategory>("POST", "api/v1/finance/categories", body);
}

QCoro::Task<FinanceObject> ZazorClient::createFinanceObject(CreateFinanceObjectBody body) const
{
    return makeRequest<FinanceObject>("POST", "api/v1/finance/objects", body);
}
