#include "DozudOru/finance/FinanceModel.h"

FinanceModel::FinanceModel(ZazorClient client, LocalStore& store, QString me, QObject* parent)
    : QObject(parent), client_(std::move(client)), store_(store), me_(std::move(me))
{
}

QCoro::Task<> FinanceModel::importAndLoad()
{
    // The finance screens' own issue brings the outbox and the state.
    ++imports_;
    co_return;
}
