#include "ZazorKit/models/DeviceStorage.h"

#include <QtCore/QMutex>
#include <QtCore/QMutexLocker>

namespace device_storage {

QMutex& lock()
{
    static QMutex mutex;
    return mutex;
}

std::optional<QString>& account()
{
    static std::optional<QString> value;
    return value;
}

}  // namespace device_storage

namespace DeviceStorage {

std::optional<QString> currentAccount()
{
    const QMutexLocker locker(&device_storage::lock());
    return device_storage::account();
}

void setCurrentAccount(const std::optional<QString>& accountId)
{
    const QMutexLocker locker(&device_storage::lock());
    device_storage::account() = accountId;
}

}  // namespace DeviceStorage
