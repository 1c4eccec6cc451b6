#include "DozudOru/finance/FinanceTogetherModel.h"

#include <QtCore/QPointer>

using Components::Schemas::FinanceShare;
using Components::Schemas::FinanceShareMember;
using Components::Schemas::FinanceShareMemberStatus;

FinanceTogetherModel::FinanceTogetherModel(ZazorClient client, QString me, QObject* parent)
    : QObject(parent), client_(std::move(client)), me_(std::move(me))
{
}

QCoro::Task<> FinanceTogetherModel::load()
{
    QPointer<FinanceTogetherModel> self(this);
    const ZazorClient client = client_;
    try {
        QList<FinanceShare> shares = co_await client.financeShares();
        if (self)
            self->setShares(std::move(shares));
    } catch (const std::exception&) {
        // Silent: the last spaces stay, the next load asks again.
    }
}

QList<FinanceShare> FinanceTogetherModel::activeShares() const
{
    QList<FinanceShare> active;
    for (const FinanceShare& share : shares_) {
        for (const FinanceShareMember& member : share.members) {
            if (member.userId == me_ && member.status == FinanceShareMemberStatus::active) {
                active.append(share);
                break;
            }
        }
    }
    return active;
}

void FinanceTogetherModel::setShares(QList<FinanceShare> shares)
{
    if (shares == shares_)
        return;
    shares_ = std::move(shares);
    Q_EMIT changed();
}
