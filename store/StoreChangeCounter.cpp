#include "store/StoreChangeCounter.h"

#include "store/LocalStore.h"

#include <QCoro/QCoroSignal>

StoreChangeCounter::StoreChangeCounter(LocalStore* store, QSet<QString> tables) : tables_(std::move(tables))
{
    connect(store, &LocalStore::committed, this, &StoreChangeCounter::count);
    connect(store, &QObject::destroyed, this, [this] {
        ended_ = true;
        QMetaObject::invokeMethod(this, &StoreChangeCounter::changed, Qt::QueuedConnection);
    });
}

void StoreChangeCounter::count(const QStringList& tables)
{
    for (const QString& table : tables) {
        if (tables_.contains(table)) {
            ++pending_;
            QMetaObject::invokeMethod(this, &StoreChangeCounter::changed, Qt::QueuedConnection);
            return;
        }
    }
}

QCoro::Task<bool> StoreChangeCounter::next()
{
    while (pending_ == 0 && !ended_)
        co_await qCoro(this, &StoreChangeCounter::changed);
    if (ended_)
        co_return false;
    --pending_;
    co_return true;
}
