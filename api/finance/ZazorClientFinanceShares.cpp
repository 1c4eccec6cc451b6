/*
 * Sends the requests for shares, their members, operations, accounts, summaries and settlements,
 * and for debts, which have an address of their own. sharePath builds the common start of the
 * addresses under one share, and the calls add their own segments to it. Where the caller gets a
 * bare list or nothing, the function is a coroutine that awaits the answer and unwraps or discards
 * it; the others pass on the task from makeRequest directly. Paged lists here ask for at most 200
 * entries, a bound applied by FinanceQuery::page.
 */
#include "api/client/ZazorClient.h"

#include "api/finance/FinanceDebtPatch.h"
#include "api/finance/FinanceDebtStatus.h"
#include "api/finance/FinanceDeleted.h"
#include "api/finance/FinanceQuery.h"
#include "api/finance/FinanceShareAction.h"
#include "api/schema/Schemas/CreateFinanceDebtBody.h"
#include "api/schema/Schemas/CreateFinanceSettlementBody.h"
#include "api/schema/Schemas/CreateFinanceShareBody.h"
#include "api/schema/Schemas/FinanceDebt.h"
#include "api/schema/Schemas/FinanceDebtPage.h"
#include "api/schema/Schemas/FinanceSettlement.h"
#include "api/schema/Schemas/FinanceSettlementPage.h"
#include "api/schema/Schemas/FinanceShare.h"
#include "api/schema/Schemas/FinanceShareList.h"
#include "api/schema/Schemas/FinanceSharePeople.h"
#include "api/schema/Schemas/FinanceSharePerson.h"
#include "api/schema/Schemas/FinanceShareSummary.h"
#include "api/schema/Schemas/FinanceSharedAccount.h"
#include "api/schema/Schemas/FinanceSharedAccountList.h"
#include "api/schema/Schemas/FinanceSharedOperationPage.h"
#include "api/schema/Schemas/InviteFinanceShareBody.h"
#include "api/schema/Schemas/UpdateFinanceShareBody.h"

// Named one by one: a using-directive would reach the files built after
// this one in the same unity batch.
using Components::Schemas::CreateFinanceDebtBody;
using Components::Schemas::CreateFinanceSettlementBody;
using Components::Schemas::CreateFinanceShareBody;
using Components::Schemas::FinanceDebt;
using Components::Schemas::FinanceDebtPage;
using Components::Schemas::FinanceSettlement;
using Components::Schemas::FinanceSettlementPage;
using Components::Schemas::FinanceShare;
using Components::Schemas::FinanceShareList;
using Components::Schemas::FinanceSharePeople;
using Components::Schemas::FinanceSharePerson;
using Components::Schemas::FinanceShareSummary;
using Components::Schemas::FinanceSharedAccount;
using Components::Schemas::FinanceSharedAccountList;
using Components::Schemas::FinanceSharedOperationPage;
using Components::Schemas::InviteFinanceShareBody;
using Components::Schemas::UpdateFinanceShareBody;

namespace zazor_client_finance_shares {

// Gives a new Path for the caller to extend: with id "s1", adding "members" and "u2" makes
// api/v1/finance/shares/s1/members/u2.
ZazorClient::Path sharePath(const QString& id)
{
    return ZazorClient::Path("api/v1/finance/shares") / id;
}

}  // namespace zazor_client_finance_shares

using zazor_client_finance_shares::sharePath;

QCoro::Task<QList<FinanceShare>> ZazorClient::financeShares() const
{
    // The answer is awaited here to take the list out of its wrapper; if the request throws, so
    // does this task, and no list is returned.
    const FinanceShareList answer = co_await makeRequest<FinanceShareList>("GET", "api/v1/finance/shares");
    co_return answer.items;
}

QCoro::Task<FinanceShare> ZazorClient::createFinanceShare(CreateFinanceShareBody body) const
{
    return makeRequest<FinanceShare>("POST", "api/v1/finance/shares", body);
}

QCoro::Task<QList<FinanceSharePerson>> ZazorClient::financeSharePeople() const
{
    // The word "people" stands where sharePath would put an id, so this address is written out in
    // full.
    const FinanceSharePeople answer = co_await makeRequest<FinanceSharePeople>("GET", "api/v1/finance/shares/people");
    co_return answer.items;
}

QCoro::Task<FinanceShare> ZazorClient::financeShare(QString id) const
{
    return makeRequest<FinanceShare>("GET", sharePath(id));
}

QCoro::Task<FinanceShare> ZazorClient::updateFinanceShare(QString id, UpdateFinanceShareBody body) const
{
    return makeRequest<FinanceShare>("PATCH", sharePath(id), body);
}

// The version goes in the query, as this request is given no body. The answer is awaited and
// dropped, so the task ends only once the request has finished or thrown.
QCoro::Task<void> ZazorClient::dissolveFinanceShare(QString id, qint64 expectedVersion) const
{
    co_await makeRequest<FinanceShareOK>("DELETE", sharePath(id), {}, FinanceQuery::version(expectedVersion));
}

// The invited user goes in the body, whereas removeFinanceShareMember names the user in the
// address.
QCoro::Task<FinanceShare> ZazorClient::inviteToFinanceShare(QString id, QString userId) const
{
    return makeRequest<FinanceShare>("POST", sharePath(id) / "invite", InviteFinanceShareBody{userId});
}

QCoro::Task<void> ZazorClient::financeShareAction(QString id, FinanceShareAction action) const
{
    // The last segment is the action's wire word, so leave on share "s1" posts to
    // api/v1/finance/shares/s1/leave. An action added to the enum would take the else branch below
    // and have its answer read as FinanceShareOK.
    const Path path = sharePath(id) / toRaw(action);
    // Accepting answers the share, declining and leaving an acknowledgement.
    if (action == FinanceShareAction::accept)
        co_await makeRequest<FinanceShare>("POST", path);
    else
        co_await makeRequest<FinanceShareOK>("POST", path);
}

// Sends no expected version, unlike dissolveFinanceShare, and answers with a share, not an
// acknowledgement.
QCoro::Task<FinanceShare> ZazorClient::removeFinanceShareMember(QString id, QString userId) const
{
    return makeRequest<FinanceShare>("DELETE", sharePath(id) / "members" / userId);
}

QCoro::Task<FinanceSharedOperationPage> ZazorClient::financeShareOperations(QString id, std::optional<QString> cursor,
                                                                            qint64 limit) const
{
    // A limit of 500 is sent as 200, and a negative one as 1.
    return makeRequest<FinanceSharedOperationPage>("GET", sharePath(id) / "operations", {}, FinanceQuery::page(cursor, limit, 200));
}

QCoro::Task<QList<FinanceSharedAccount>> ZazorClient::financeShareAccounts(QString id) const
{
    const FinanceSharedAccountList answer = co_await makeRequest<FinanceSharedAccountList>("GET", sharePath(id) / "accounts");
    co_return answer.items;
}

QCoro::Task<FinanceShareSummary> ZazorClient::financeShareSummary(QString id, std::optional<QDateTime> from,
                                                                  std::optional<QDateTime> to) const
{
    // Each bound is optional by itself: with only from given, the query has no "to" key at all.
    // Unlike the text date of financeRates, these are QDateTime values, so encodeDate has to
    // convert them first.
    Query query;
    if (from)
        query.insert("from", encodeDate(*from));
    if (to)
        query.insert("to", encodeDate(*to));
    return makeRequest<FinanceShareSummary>("GET", sharePath(id) / "summary", {}, query);
}

QCoro::Task<FinanceSettlementPage> ZazorClient::financeSettlements(QString id, std::optional<QString> cursor,
                                                                   qint64 limit) const
{
    return makeRequest<FinanceSettlementPage>("GET", sharePath(id) / "settlements", {}, FinanceQuery::page(cursor, limit, 200));
}

QCoro::Task<FinanceSettlement> ZazorClient::createFinanceSettlement(QString shareId,
                                                                    CreateFinanceSettlementBody body) const
{
    return makeRequest<FinanceSettlement>("POST", sharePath(shareId) / "settlements", body);
}

QCoro::Task<FinanceDebtPage> ZazorClient::financeDebts(FinanceDebtStatus status, std::optional<QString> cursor,
                                                       qint64 limit) const
{
    // The status is added to the page items, so it goes out with a cursor as well as without one;
    // the cursor does not replace it.
    Query query = FinanceQuery::page(cursor, limit, 200);
    query.insert("status", toRaw(status));
    return makeRequest<FinanceDebtPage>("GET", "api/v1/finance/debts", {}, query);
}

QCoro::Task<FinanceDebt> ZazorClient::createFinanceDebt(CreateFinanceDebtBody body) const
{
    return makeRequest<FinanceDebt>("POST", "api/v1/finance/debts", body);
}

QCoro::Task<FinanceDebt> ZazorClient::updateFinanceDebt(QString id, FinanceDebtPatch patch) const
{
    return makeRequest<FinanceDebt>("PATCH", Path("api/v1/finance/debts") / id, patch);
}

QCoro::Task<void> ZazorClient::deleteFinanceDebt(QString id, qint64 expectedVersion) const
{
    // Awaited so that a failure thrown by the request reaches the caller; the decoded answer is
    // then dropped.
    co_await makeRequest<FinanceDeleted>("DELETE", Path("api/v1/finance/debts") / id, {},
                                         FinanceQuery::version(expectedVersion));
}
