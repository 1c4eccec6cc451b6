#pragma once

#include "DozudOru/app/AppSyncEngine.h"
#include "api/client/ZazorClient.h"

#include <memory>

class Clock;
class LocalStore;
class SyncEngine;

// The store's sync engine as the application state asks of it: runs give
// the texts of their notices; the device id is the engine's, kept in the
// store under "deviceId".
class StoreSyncEngine final : public AppSyncEngine {
public:
    StoreSyncEngine(LocalStore& store, const ZazorClient& client, double guestReconcileEvery, Clock& clock);
    ~StoreSyncEngine() override;

    QCoro::Task<QStringList> sync() override;
    QCoro::Task<QStringList> resync() override;
    QCoro::Task<QString> deviceId() override;
    QCoro::Task<std::optional<QDateTime>> syncedAt() override;

    SyncEngine& engine() const { return *engine_; }

private:
    LocalStore& store_;
    std::unique_ptr<SyncEngine> engine_;
};
