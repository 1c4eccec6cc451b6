#pragma once

#include "DozudOru/app/AppSyncEngine.h"
#include "api/client/ZazorClient.h"

class LocalStore;

// The sync engine as far as this build's store offers it: the device id and
// the time of the last synchronisation from the store, and runs that have
// nothing to do for the guest workspace. An account's run fails until the
// store's sync engine takes this one's place behind the same interface.
class StoreSyncEngine final : public AppSyncEngine {
public:
    StoreSyncEngine(LocalStore& store, ZazorClient client);

    QCoro::Task<QStringList> sync() override;
    QCoro::Task<QStringList> resync() override;
    QCoro::Task<QString> deviceId() override;
    QCoro::Task<std::optional<QDateTime>> syncedAt() override;

private:
    LocalStore& store_;
    ZazorClient client_;
};
