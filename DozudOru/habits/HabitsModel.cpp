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

QCoro::Task<bool> HabitsModel::markFromWidget(QString, std::optional<QString>, std::optional<QString>)
{
    // The habits screen's own issue sends the mark to the service; until
    // then a mark from a widget waits in the exchange.
    co_return false;
}
