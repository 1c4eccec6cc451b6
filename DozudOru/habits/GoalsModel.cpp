#include "DozudOru/habits/GoalsModel.h"

GoalsModel::GoalsModel(ZazorClient client, bool enabled, QObject* parent)
    : QObject(parent), client_(std::move(client)), enabled_(enabled)
{
}

QCoro::Task<> GoalsModel::load()
{
    if (!enabled_)
        co_return;
    // The goals screen's own issue fills the list from the service.
    ++loads_;
    co_return;
}
