/*
 * Forwards sync runs to an owned SyncEngine and reduces the notices that come back to their texts,
 * in the same order. The device id does not pass through the engine here: it is read from the
 * store's meta and made on the first request. The store is held by reference, so it must outlive
 * this object.
 */
#include "DozudOru/app/StoreSyncEngine.h"

#include "store/LocalStore.h"
#include "store/sync/SyncEngine.h"

#include <QtCore/QUuid>

namespace store_sync_engine {

QStringList texts(const QList<SyncNotice>& notices)
{
    QStringList list;
    for (const SyncNotice& notice : notices)
        list.append(notice.text);
    return list;
}

}  // namespace store_sync_engine

StoreSyncEngine::StoreSyncEngine(LocalStore& store, const ZazorClient& client, double guestReconcileEvery, Clock& clock)
    : store_(store), engine_(std::make_unique<SyncEngine>(store, client, guestReconcileEvery, clock))
{
}

// Defined here, where SyncEngine is a complete type; the header only forward-declares it, and
// destroying the unique_ptr needs the full definition.
StoreSyncEngine::~StoreSyncEngine() = default;

QCoro::Task<QStringList> StoreSyncEngine::sync()
{
    co_return store_sync_engine::texts(co_await engine_->sync());
}

QCoro::Task<QStringList> StoreSyncEngine::resync()
{
    co_return store_sync_engine::texts(co_await engine_->resync());
}

QCoro::Task<QString> StoreSyncEngine::deviceId()
{
    // The engine's own identifier of this device, made the same way when
    // no run has made it yet.
    const QString key = QStringLiteral("deviceId");
    if (const std::optional<QString> stored = store_.meta(key))
        co_return *stored;
    const QString made = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    // Stored before it is returned, so the next call finds this id instead of making another.
    store_.setMeta(key, made);
    co_return made;
}

QCoro::Task<std::optional<QDateTime>> StoreSyncEngine::syncedAt()
{
    co_return engine_->syncedAt();
}
