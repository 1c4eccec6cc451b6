#pragma once

#include "api/items/SyncMutationResult.h"
#include "api/records/SyncPull.h"

#include <QCoro/QCoroTask>

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// The two service operations the sync engine runs on: pushing queued
// mutations and pulling changes. ClientSyncApi sends them through the API
// client; tests script them.
class SyncApi {
public:
    virtual ~SyncApi() = default;

    // Sends the stored mutation bytes, in order; the service's results in
    // answer order.
    virtual QCoro::Task<QList<SyncMutationResult>> push(QString deviceId, QList<QByteArray> mutations) = 0;
    // One page of changes after `since` (none: from the beginning), of one
    // space or of all.
    virtual QCoro::Task<SyncPull> pull(std::optional<QString> since, std::optional<QString> spaceId, qint64 limit) = 0;
};
