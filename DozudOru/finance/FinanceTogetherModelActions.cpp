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
    // What an earlier attempt from the same summary recorded is not sent
    // again.
    QList<Transfer> recorded = recorded_.value(share.id);
    QList<Transfer> owed;
    for (const Transfer& transfer : transfers) {
        if (!recorded.removeOne(transfer))
            owed.append(transfer);
    }
    QStringList ids;
    for (qsizetype i = 0; i < owed.size(); ++i)
        ids.append(ObjectID::make(QDateTime::currentDateTimeUtc()));
    for (qsizetype i = 0; i < owed.size(); ++i) {
        CreateFinanceSettlementBody body;
        body.id = ids.at(i);
        body.fromUserId = owed.at(i).fromUserId;
        body.toUserId = owed.at(i).toUserId;
        body.amount = owed.at(i).amount;
        body.asset = share.baseAsset;
        // A failure is thrown as it comes; the ones recorded before it stay.
        (void)co_await client.createFinanceSettlement(share.id, std::move(body));
        if (self)
            self->recorded_[share.id].append(owed.at(i));
    }
    if (!self)
        co_return;
    co_await loadDetail(share.id);
    if (self)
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
