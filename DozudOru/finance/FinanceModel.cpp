#include "DozudOru/finance/FinanceModel.h"

FinanceModel::FinanceModel(ZazorClient client, LocalStore& store, QString me, QObject* parent)
    : QObject(parent), client_(std::move(client)), store_(store), me_(std::move(me))
{
}

QCoro::Task<> FinanceModel::importAndLoad()
{
    // Counts the call: there is no finance outbox or state to move or load.
    ++imports_;
    co_return;
}
