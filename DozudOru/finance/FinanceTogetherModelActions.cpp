// The changes of the shared finance: one service call each, then a reload.
#include "DozudOru/finance/FinanceTogetherModel.h"

#include "api/records/ObjectID.h"
#include "api/schema/Schemas/CreateFinanceSettlementBody.h"
#include "api/schema/Schemas/CreateFinanceShareBody.h"

#include <QtCore/QDateTime>
#include <QtCore/QPointer>

using Components::Schemas::CreateFinanceSettlementBody;
using Components::Schemas::CreateFinanceShareBody;
using Components::Schemas::FinanceShareRule;
using Components::Schemas::UpdateFinanceShareBody;

QCoro::Task<QString> FinanceTogetherModel::createShare(QString name, FinanceShareRule rule)
{
    QPointer<FinanceTogetherModel> self(this);
    CreateFinanceShareBody body;
    body.id = ObjectID::make(QDateTime::currentDateTimeUtc());
    body.name = std::move(name);
    body.rule = std::move(rule);
    const Share created = co_await client_.createFinanceShare(std::move(body));
    if (!self)
        co_return created.id;
    setSelected(created.id);
    co_await load();
    co_return created.id;
}

QCoro::Task<> FinanceTogetherModel::respond(Share share, FinanceShareAction action)
{
    QPointer<FinanceTogetherModel> self(this);
    co_await client_.financeShareAction(share.id, action);
    if (!self)
        co_return;
    if (action == FinanceShareAction::accept)
        setSelected(share.id);
    co_await load();
}

QCoro::Task<> FinanceTogetherModel::invite(Share share, QString userId)
{
    QPointer<FinanceTogetherModel> self(this);
    (void)co_await client_.inviteToFinanceShare(share.id, std::move(userId));
    if (self)
        co_await load();
}

QCoro::Task<> FinanceTogetherModel::removeMember(Share share, QString userId)
{
    QPointer<FinanceTogetherModel> self(this);
    (void)co_await client_.removeFinanceShareMember(share.id, std::move(userId));
    if (self)
        co_await load();
}

QCoro::Task<> FinanceTogetherModel::updateShare(Share share, UpdateFinanceShareBody body)
{
    QPointer<FinanceTogetherModel> self(this);
    (void)co_await client_.updateFinanceShare(share.id, std::move(body));
    if (self)
        co_await load();
}

QCoro::Task<> FinanceTogetherModel::dissolve(Share share)
{
    QPointer<FinanceTogetherModel> self(this);
    co_await client_.dissolveFinanceShare(share.id, share.version);
    if (self)
        co_await load();
}

QCoro::Task<> FinanceTogetherModel::settle(Share share, QList<Transfer> transfers)
{
    QPointer<FinanceTogetherModel> self(this);
    const ZazorClient client = client_;
    QStringList ids;
    for (qsizetype i = 0; i < transfers.size(); ++i)
        ids.append(ObjectID::make(QDateTime::currentDateTimeUtc()));
    std::exception_ptr failure;
    for (qsizetype i = 0; i < transfers.size() && !failure; ++i) {
        CreateFinanceSettlementBody body;
        body.id = ids.at(i);
        body.fromUserId = transfers.at(i).fromUserId;
        body.toUserId = transfers.at(i).toUserId;
        body.amount = transfers.at(i).amount;
        body.asset = share.baseAsset;
        try {
            (void)co_await client.createFinanceSettlement(share.id, std::move(body));
        } catch (...) {
            failure = std::current_exception();
        }
    }
    if (!self)
        co_return;
    // Also after a failure: the summary then owes only what was not
    // recorded, and a second attempt sends just that.
    co_await loadDetail(share.id);
    if (!self)
        co_return;
    if (failure)
        std::rethrow_exception(failure);
    saveSnapshot();
}

QCoro::Task<> FinanceTogetherModel::createDebt(Components::Schemas::CreateFinanceDebtBody body)
{
    QPointer<FinanceTogetherModel> self(this);
    (void)co_await client_.createFinanceDebt(std::move(body));
    if (self)
        co_await reloadDebts();
}

QCoro::Task<> FinanceTogetherModel::updateDebt(Debt debt, FinanceDebtPatch patch)
{
    QPointer<FinanceTogetherModel> self(this);
    (void)co_await client_.updateFinanceDebt(debt.id, std::move(patch));
    if (self)
        co_await reloadDebts();
}

QCoro::Task<> FinanceTogetherModel::deleteDebt(Debt debt)
{
    QPointer<FinanceTogetherModel> self(this);
    co_await client_.deleteFinanceDebt(debt.id, debt.version);
    if (self)
        co_await reloadDebts();
}
