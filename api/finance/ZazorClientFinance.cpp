/*
 * Turns the finance calls of ZazorClient into HTTP requests: overview, profile, accounts,
 * categories, objects, operations, changes, rates and routes. A call gives makeRequest a method,
 * an address, the answer type and, where needed, a body or query items. Functions without co_await
 * are plain functions that pass on the task from makeRequest, so their parameters and locals end
 * when they return. Those with co_await are coroutines because they unwrap or discard the answer
 * first. Nothing here stores an answer, so callers hold what they receive, versions for later
 * changes included.
 */
#include "api/client/ZazorClient.h"

#include "api/finance/FinanceAccountPatch.h"
#include "api/finance/FinanceAutoAccountBody.h"
#include "api/finance/FinanceDeleted.h"
#include "api/finance/FinanceOperationCreate.h"
#include "api/finance/FinanceOperationDraft.h"
#include "api/finance/FinanceOperationReplace.h"
#include "api/finance/FinanceOperationsQuery.h"
#include "api/finance/FinanceQuery.h"
#include "api/schema/Schemas/CreateFinanceAccountBody.h"
#include "api/schema/Schemas/CreateFinanceCategoryBody.h"
#include "api/schema/Schemas/CreateFinanceObjectBody.h"
#include "api/schema/Schemas/CreateFinanceRouteBody.h"
#include "api/schema/Schemas/FinanceAccount.h"
#include "api/schema/Schemas/FinanceCategory.h"
#include "api/schema/Schemas/FinanceChanges.h"
#include "api/schema/Schemas/FinanceObject.h"
#include "api/schema/Schemas/FinanceOperation.h"
#include "api/schema/Schemas/FinanceOperationPage.h"
#include "api/schema/Schemas/FinanceOverview.h"
#include "api/schema/Schemas/FinanceProfile.h"
#include "api/schema/Schemas/FinanceRates.h"
#include "api/schema/Schemas/FinanceRoute.h"
#include "api/schema/Schemas/FinanceRouteList.h"
#include "api/schema/Schemas/FinanceSource.h"
#include "api/schema/Schemas/ResolveFinanceDuplicateBody.h"
#include "api/schema/Schemas/UpdateFinanceCategoryBody.h"
#include "api/schema/Schemas/UpdateFinanceObjectBody.h"
#include "api/schema/Schemas/UpdateFinanceOperationBody.h"
#include "api/schema/Schemas/UpdateFinanceProfileBody.h"
#include "api/schema/Schemas/UpdateFinanceRouteBody.h"

// Named one by one: a using-directive would reach the files built after
// this one in the same unity batch.
using Components::Schemas::CreateFinanceAccountBody;
using Components::Schemas::CreateFinanceCategoryBody;
using Components::Schemas::CreateFinanceObjectBody;
using Components::Schemas::CreateFinanceRouteBody;
using Components::Schemas::FinanceAccount;
using Components::Schemas::FinanceCategory;
using Components::Schemas::FinanceChanges;
using Components::Schemas::FinanceObject;
using Components::Schemas::FinanceOperation;
using Components::Schemas::FinanceOperationPage;
using Components::Schemas::FinanceOverview;
using Components::Schemas::FinanceProfile;
using Components::Schemas::FinanceRates;
using Components::Schemas::FinanceRoute;
using Components::Schemas::FinanceRouteList;
using Components::Schemas::FinanceSource;
using Components::Schemas::ResolveFinanceDuplicateBody;
using Components::Schemas::UpdateFinanceCategoryBody;
using Components::Schemas::UpdateFinanceObjectBody;
using Components::Schemas::UpdateFinanceOperationBody;
using Components::Schemas::UpdateFinanceProfileBody;
using Components::Schemas::UpdateFinanceRouteBody;

QCoro::Task<FinanceOverview> ZazorClient::finance() const
{
    return makeRequest<FinanceOverview>("GET", "api/v1/finance");
}

QCoro::Task<FinanceProfile> ZazorClient::updateFinanceProfile(UpdateFinanceProfileBody body) const
{
    return makeRequest<FinanceProfile>("PATCH", "api/v1/finance/profile", body);
}

// Patches the same address as updateFinanceProfile, but through a body built from the optional
// account alone.
QCoro::Task<FinanceProfile> ZazorClient::setFinanceAutoAccount(std::optional<QString> accountId) const
{
    return makeRequest<FinanceProfile>("PATCH", "api/v1/finance/profile", FinanceAutoAccountBody{accountId});
}

QCoro::Task<FinanceAccount> ZazorClient::createFinanceAccount(CreateFinanceAccountBody body) const
{
    return makeRequest<FinanceAccount>("POST", "api/v1/finance/accounts", body);
}

QCoro::Task<FinanceAccount> ZazorClient::updateFinanceAccount(QString id, FinanceAccountPatch patch) const
{
    return makeRequest<FinanceAccount>("PATCH", Path("api/v1/finance/accounts") / id, patch);
}

QCoro::Task<FinanceCategory> ZazorClient::createFinanceCategory(CreateFinanceCategoryBody body) const
{
    return makeRequest<FinanceCategory>("POST", "api/v1/finance/categories", body);
}

QCoro::Task<FinanceCategory> ZazorClient::updateFinanceCategory(QString id, UpdateFinanceCategoryBody body) const
{
    return makeRequest<FinanceCategory>("PATCH", Path("api/v1/finance/categories") / id, body);
}

QCoro::Task<FinanceObject> ZazorClient::createFinanceObject(CreateFinanceObjectBody body) const
{
    return makeRequest<FinanceObject>("POST", "api/v1/finance/objects", body);
}

QCoro::Task<FinanceObject> ZazorClient::updateFinanceObject(QString id, UpdateFinanceObjectBody body) const
{
    return makeRequest<FinanceObject>("PATCH", Path("api/v1/finance/objects") / id, body);
}

QCoro::Task<FinanceOperationPage> ZazorClient::financeOperations(FinanceOperationsQuery query) const
{
    // The filter builds its own query items; the empty braces fill the body argument, so that the
    // items land in the query.
    return makeRequest<FinanceOperationPage>("GET", "api/v1/finance/operations", {}, query.parameters());
}

// An identifier from the caller lets an operation keep the one it had in FinanceOutbox. An entry's
// source and needsReview are optional there but plain here, so whoever sends an entry must settle
// on values first.
QCoro::Task<FinanceOperation> ZazorClient::createFinanceOperation(FinanceOperationDraft draft,
                                                                  std::optional<QString> id,
                                                                  std::optional<QString> sourceKey,
                                                                  FinanceSource source, bool needsReview) const
{
    // Filled by position: id and sourceKey share one type, so exchanging them would still compile
    // and put each in the other's place. The moved parameters are not to be read after this line.
    const FinanceOperationCreate body{std::move(draft), std::move(id), std::move(sourceKey), source, needsReview};
    return makeRequest<FinanceOperation>("POST", "api/v1/finance/operations", body);
}

// Shares its method and address with updateFinanceOperation; only the body differs. Here it
// carries a whole draft and the version the caller expects.
QCoro::Task<FinanceOperation> ZazorClient::replaceFinanceOperation(QString id, FinanceOperationDraft draft,
                                                                   qint64 expectedVersion) const
{
    const FinanceOperationReplace body{std::move(draft), expectedVersion};
    return makeRequest<FinanceOperation>("PATCH", Path("api/v1/finance/operations") / id, body);
}

QCoro::Task<FinanceOperation> ZazorClient::updateFinanceOperation(QString id, UpdateFinanceOperationBody body) const
{
    return makeRequest<FinanceOperation>("PATCH", Path("api/v1/finance/operations") / id, body);
}

// For id "op7" this posts to api/v1/finance/operations/op7/duplicate, with the yes or no in the
// body.
QCoro::Task<FinanceOperation> ZazorClient::resolveFinanceDuplicate(QString id, bool samePayment) const
{
    return makeRequest<FinanceOperation>("POST", Path("api/v1/finance/operations") / id / "duplicate",
                                         ResolveFinanceDuplicateBody{samePayment});
}

// Waits for the answer so that a failure thrown by the request reaches the caller, then discards
// the decoded FinanceDeleted. Version 3 travels as expectedVersion=3 in the query, while
// replaceFinanceOperation puts it in the body.
QCoro::Task<void> ZazorClient::deleteFinanceOperation(QString id, qint64 expectedVersion) const
{
    co_await makeRequest<FinanceDeleted>("DELETE", Path("api/v1/finance/operations") / id, {},
                                         FinanceQuery::version(expectedVersion));
}

QCoro::Task<FinanceChanges> ZazorClient::financeChanges(std::optional<QString> cursor) const
{
    // With no cursor the query stays empty; an empty cursor is still sent, as an empty value.
    // There is no limit to clamp, so FinanceQuery::page is not used.
    Query query;
    if (cursor)
        query.insert("cursor", *cursor);
    return makeRequest<FinanceChanges>("GET", "api/v1/finance/changes", {}, query);
}

QCoro::Task<FinanceRates> ZazorClient::financeRates(std::optional<QString> base, std::optional<QString> date) const
{
    // Either item may be sent without the other, and an absent one leaves its key out. The date is
    // text passed on unchanged, so the caller must already have it in the service's form.
    Query query;
    if (base)
        query.insert("base", *base);
    if (date)
        query.insert("date", *date);
    return makeRequest<FinanceRates>("GET", "api/v1/finance/rates", {}, query);
}

QCoro::Task<QList<FinanceRoute>> ZazorClient::financeRoutes() const
{
    // Awaited here because the caller gets the bare list, not its FinanceRouteList wrapper. One
    // request is made and no cursor is read, so the result is what that single answer held.
    const FinanceRouteList answer = co_await makeRequest<FinanceRouteList>("GET", "api/v1/finance/routes");
    co_return answer.items;
}

QCoro::Task<FinanceRoute> ZazorClient::createFinanceRoute(QString name, std::optional<QString> id) const
{
    // The body takes the identifier before the name, the reverse of this function's parameters.
    return makeRequest<FinanceRoute>("POST", "api/v1/finance/routes", CreateFinanceRouteBody{id, name});
}

QCoro::Task<FinanceRoute> ZazorClient::updateFinanceRoute(QString id, UpdateFinanceRouteBody body) const
{
    return makeRequest<FinanceRoute>("PATCH", Path("api/v1/finance/routes") / id, body);
}
