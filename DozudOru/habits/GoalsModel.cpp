#include "DozudOru/habits/GoalsModel.h"

GoalsModel::GoalsModel(ZazorClient client, bool enabled, QObject* parent)
    : QObject(parent), client_(std::move(client)), enabled_(enabled)
{
}

QCoro::Task<> GoalsModel::load()
{
    if (!enabled_)
        co_return;
    // Counts the load: the model keeps no list of goals.
    ++loads_;
    co_return;
}
