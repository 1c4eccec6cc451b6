/*
 * Runs one keyed task that follows the store and turns each delivery into the open and done lists.
 * start() and stop() address that task by the same key, and changes made through toggleDone() are
 * not written into the lists here.
 */
#include "DozudOru/spaces/SmartListModel.h"

#include "DozudOru/app/AppData.h"
#include "store/LocalStore.h"

#include <QCoro/QCoroAsyncGenerator>

namespace smart_list_model {
const QString observeKey = QStringLiteral("observe");
} // namespace smart_list_model

SmartListModel::SmartListModel(SmartList list, AppData& data, std::optional<QString> me, QObject* parent)
    : QObject(parent), list_(list), data_(&data), me_(std::move(me)), tasks_(new KeyedTasks(this))
{
}

void SmartListModel::start()
{
    tasks_->start(smart_list_model::observeKey, [this](TaskGuard guard) { return observe(guard); });
}

void SmartListModel::stop()
{
    tasks_->cancel(smart_list_model::observeKey);
}

QCoro::Task<> SmartListModel::observe(TaskGuard guard)
{
    if (!data_)
        co_return;
    try {
        auto sequence = data_->store().observeItems(LocalStore::Filter::all());
        auto it = co_await sequence.begin();
        // The guard is tested again after each wait, so a delivery that arrives once the guard has
        // turned false is not applied.
        while (guard && it != sequence.end()) {
            apply(*it);
            co_await ++it;
        }
    } catch (const std::exception&) {
        // The store's stream failed: the open part empties, the done part
        // stays as it was.
        if (guard && !items_.isEmpty()) {
            items_.clear();
            Q_EMIT changed();
        }
    }
}

void SmartListModel::apply(const QList<Item>& stored)
{
    // Both parts come from the same delivery and are set before the signal, so listeners never see
    // a half-updated pair.
    items_ = list_.apply(stored, me_);
    completed_ = list_.completed(stored, me_);
    Q_EMIT changed();
}

void SmartListModel::toggleDone(const Item& item)
{
    if (data_)
        data_->setCompleted(item, item.status != ItemStatus::done);
}
