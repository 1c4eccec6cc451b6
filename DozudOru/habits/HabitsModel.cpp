#include "DozudOru/habits/HabitsModel.h"

HabitsModel::HabitsModel(ZazorClient client, bool enabled, QObject* parent)
    : QObject(parent), client_(std::move(client)), enabled_(enabled)
{
}

QCoro::Task<> HabitsModel::load()
{
    if (!enabled_)
        co_return;
    // Counts the load: the model keeps no list of habits.
    ++loads_;
    co_return;
}

QCoro::Task<bool> HabitsModel::markFromWidget(QString, std::optional<QString>, std::optional<QString>)
{
    // Sends nothing: a mark from a widget stays waiting in the exchange.
    co_return false;
}
