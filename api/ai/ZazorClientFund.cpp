/*
 * Reads a circle's energy fund and its history, and moves energy in, out or to a space. Deposit,
 * spend and withdraw each post to their own segment below the fund's path and answer with a
 * FundState, the type the plain read gives, so a caller can treat a change and a load alike.
 */
#include "api/client/ZazorClient.h"

#include "api/records/EnergyEntry.h"
#include "api/records/FundSpendBody.h"
#include "api/records/FundState.h"
#include "api/records/FundTransferBody.h"
#include "api/records/Page.h"

namespace zazor_client_fund {

// Members of ZazorClient must call this with its namespace: unqualified, the name finds the member
// fund(), which gives a task and not a path.
ZazorClient::Path fund(const QString& circleId)
{
    return ZazorClient::Path("api/v1/circles") / circleId / "fund";
}

}  // namespace zazor_client_fund

QCoro::Task<FundState> ZazorClient::fund(QString circleId) const
{
    co_return co_await makeRequest<FundState>("GET", zazor_client_fund::fund(circleId));
}

QCoro::Task<Page<EnergyEntry>> ZazorClient::fundHistory(QString circleId, std::optional<QString> cursor,
                                                        qint64 limit) const
{
    Query query{{QStringLiteral("limit"), QString::number(limit)}};
    // Tests presence, not content: an absent cursor leaves the key out, an empty string is still
    // sent.
    if (cursor)
        query.insert(QStringLiteral("cursor"), *cursor);
    co_return co_await makeRequest<Page<EnergyEntry>>("GET", zazor_client_fund::fund(circleId) / "history", {},
                                                      query);
}

QCoro::Task<FundState> ZazorClient::fundDeposit(QString circleId, qint64 amount, QString opId,
                                                std::optional<QString> reason) const
{
    const FundTransferBody body{amount, opId, reason};
    co_return co_await makeRequest<FundState>("POST", zazor_client_fund::fund(circleId) / "deposit", body);
}

QCoro::Task<FundState> ZazorClient::fundSpend(QString circleId, qint64 amount, QString spaceId, QString opId,
                                              std::optional<QString> reason) const
{
    // Filled by position: spaceId comes last here though the method takes it third, and swapping
    // it with opId would still compile.
    const FundSpendBody body{amount, opId, reason, spaceId};
    co_return co_await makeRequest<FundState>("POST", zazor_client_fund::fund(circleId) / "spend", body);
}

QCoro::Task<FundState> ZazorClient::fundWithdraw(QString circleId, qint64 amount, QString opId,
                                                 std::optional<QString> reason) const
{
    const FundTransferBody body{amount, opId, reason};
    co_return co_await makeRequest<FundState>("POST", zazor_client_fund::fund(circleId) / "withdraw", body);
}
