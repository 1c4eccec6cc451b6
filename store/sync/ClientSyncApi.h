/*
 * Passes pushes and pulls on to a ZazorClient held by value, which lets each call copy the client
 * and go on without this object.
 */
#pragma once

#include "api/client/ZazorClient.h"
#include "store/sync/SyncApi.h"

// The sync operations of the service's API client.
class ClientSyncApi final : public SyncApi {
public:
    explicit ClientSyncApi(ZazorClient client) : client_(std::move(client)) {}

    QCoro::Task<QList<SyncMutationResult>> push(QString deviceId, QList<QByteArray> mutations) override;
    QCoro::Task<SyncPull> pull(std::optional<QString> since, std::optional<QString> spaceId, qint64 limit) override;

private:
    ZazorClient client_;
};
