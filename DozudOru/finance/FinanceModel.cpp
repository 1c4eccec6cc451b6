#include "DozudOru/finance/FinanceModel.h"

#include "api/client/NetworkError.h"

#include <QtCore/QPointer>

FinanceModel::FinanceModel(ZazorClient client, LocalStore& store, QString me, QObject* parent)
    : QObject(parent), client_(std::move(client)), store_(store), me_(std::move(me))
{
}

QCoro::Task<> FinanceModel::importAndLoad()
{
    // Counts the call: there is no finance outbox to move records into yet.
    ++imports_;
    co_return;
}

std::optional<QString> FinanceModel::baseAsset() const
{
    if (!overview_ || overview_->profile.baseAsset.isEmpty())
        return std::nullopt;
    return overview_->profile.baseAsset;
}

QList<Components::Schemas::FinanceAccount> FinanceModel::activeAccounts() const
{
    QList<Components::Schemas::FinanceAccount> active;
    if (overview_)
        for (const Components::Schemas::FinanceAccount& account : overview_->accounts)
            if (!account.archived)
                active.append(account);
    return active;
}

QCoro::Task<> FinanceModel::load()
{
    QPointer<FinanceModel> self(this);
    const ZazorClient client = client_;
    try {
        Components::Schemas::FinanceOverview overview = co_await client.finance();
        if (!self)
            co_return;
        overview_ = std::move(overview);
        offline_ = false;
    } catch (const ZazorClient::NetworkError&) {
        if (!self)
            co_return;
        offline_ = true;
    } catch (const std::exception&) {
        if (!self)
            co_return;
        offline_ = false;
    }
    Q_EMIT changed();
}

QCoro::Task<> FinanceModel::loadPiggies()
{
    QPointer<FinanceModel> self(this);
    const ZazorClient client = client_;
    try {
        const QList<Components::Schemas::Goal> goals = co_await client.goals(false);
        if (!self)
            co_return;
        QList<Components::Schemas::Goal> piggies;
        for (const Components::Schemas::Goal& goal : goals)
            if (goal.money)
                piggies.append(goal);
        piggies_ = std::move(piggies);
        Q_EMIT changed();
    } catch (const std::exception&) {
    }
}
