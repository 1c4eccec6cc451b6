#include "DozudOru/habits/HabitsModel.h"

HabitsModel::HabitsModel(ZazorClient client, bool enabled, QObject* parent)
    : QObject(parent), client_(std::move(client)), enabled_(enabled)
{
}

QCoro::Task<> HabitsModel::load()
{
    if (!enabled_)
        co_return;
    // The habits screen's own issue fills the list from the service.
    ++loads_;
    co_return;
}
