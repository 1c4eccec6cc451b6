#include "DozudOru/app/StoreSyncEngine.h"

#include "api/client/APIError.h"
#include "store/LocalStore.h"

#include <QtCore/QUuid>

StoreSyncEngine::StoreSyncEngine(LocalStore& store, ZazorClient client) : store_(store), client_(std::move(client)) {}

QCoro::Task<QStringList> StoreSyncEngine::sync()
{
    if (client_.hasLocalTransport())
        co_return QStringList();
    throw ZazorClient::APIError(503, QStringLiteral("sync_unavailable"),
                                QStringLiteral("Synchronisation is not available in this build"));
}

QCoro::Task<QStringList> StoreSyncEngine::resync()
{
    co_return co_await sync();
}

QCoro::Task<QString> StoreSyncEngine::deviceId()
{
    if (const std::optional<QString> stored = store_.meta(QStringLiteral("deviceId")))
        co_return *stored;
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    store_.setMeta(QStringLiteral("deviceId"), id);
    co_return id;
}

QCoro::Task<std::optional<QDateTime>> StoreSyncEngine::syncedAt()
{
    const std::optional<QString> stored = store_.meta(QStringLiteral("syncedAt"));
    if (!stored)
        co_return std::nullopt;
    bool ok = false;
    const double seconds = stored->toDouble(&ok);
    if (!ok)
        co_return std::nullopt;
    co_return QDateTime::fromMSecsSinceEpoch(qint64(seconds * 1000.0), QTimeZone::utc());
}
