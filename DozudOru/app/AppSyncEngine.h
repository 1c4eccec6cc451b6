#pragma once

#include <QCoro/QCoroTask>
#include <QtCore/QDateTime>
#include <QtCore/QStringList>

#include <optional>

// What the application state asks of the sync engine of its store: one run
// (push the outbox, pull the changes) giving the texts of the notices of
// rejected changes, a full resynchronisation, the device id and the time of
// the last synchronisation. The engine runs one sync at a time; a call
// during a run joins it.
class AppSyncEngine {
public:
    virtual ~AppSyncEngine() = default;

    virtual QCoro::Task<QStringList> sync() = 0;
    virtual QCoro::Task<QStringList> resync() = 0;
    virtual QCoro::Task<QString> deviceId() = 0;
    virtual QCoro::Task<std::optional<QDateTime>> syncedAt() = 0;
};
