#include "store/sync/ClientSyncApi.h"

// Each call works on its own copy of the client, so that it may outlive
// this object.

QCoro::Task<QList<SyncMutationResult>> ClientSyncApi::push(QString deviceId, QList<QByteArray> mutations)
{
    const ZazorClient client = client_;
    co_return co_await client.syncPush(std::move(deviceId), std::move(mutations));
}

QCoro::Task<SyncPull> ClientSyncApi::pull(std::optional<QString> since, std::optional<QString> spaceId, qint64 limit)
{
    const ZazorClient client = client_;
    co_return co_await client.syncPull(std::move(since), std::move(spaceId), limit);
}
