/*
 * Ties slow writes to the account state they began in, using one mutex over the current account
 * and a change count. A writer notes both, works without the lock, then stores through
 * whileUnchanged(), as lookImage() does. setCurrentAccount() and changeFiles() move the count, so
 * a store begun before them is refused.
 */
#include "ZazorKit/models/DeviceStorage.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QMutex>
#include <QtCore/QMutexLocker>
#include <QtCore/QSettings>
#include <QtCore/QStandardPaths>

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

quint64& changes()
{
    static quint64 count = 0;
    return count;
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
    // The count catches what the account alone would hide: going from A to B and back to A adds 2.
    if (device_storage::account() != accountId)
        ++device_storage::changes();
    device_storage::account() = accountId;
}

bool whileUnchanged(const std::optional<QString>& account, quint64 seen, const std::function<void()>& step)
{
    // The lock is held while `step` runs and is not recursive, so `step` must not call
    // currentAccount(), changeCount() or anything else here that locks.
    const QMutexLocker locker(&device_storage::lock());
    if (device_storage::account() != account || device_storage::changes() != seen)
        return false;
    step();
    return true;
}

quint64 changeCount()
{
    const QMutexLocker locker(&device_storage::lock());
    return device_storage::changes();
}

}  // namespace DeviceStorage

int DeviceStorage::voiceKeepDays(const QSettings& defaults)
{
    bool number = false;
    const int stored = defaults.value(QStringLiteral("storage.voice.keepDays")).toInt(&number);
    // A failed conversion also yields 0, which would mean keeping forever, hence the test of
    // `number`. A stored 14 gives 30.
    return number && (stored == 7 || stored == 0) ? stored : 30;
}

std::optional<QString> DeviceStorage::accountFolder(const QString& accountId)
{
    const QString caches = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (caches.isEmpty())
        return std::nullopt;
    const QString name =
        QString::fromLatin1(QCryptographicHash::hash(accountId.toUtf8(), QCryptographicHash::Sha256).toHex().left(24));
    return QDir(caches).filePath(QStringLiteral("zazor-files/") + name);
}

void DeviceStorage::eraseAccount(const QString& accountId)
{
    changeFiles([&accountId] {
        if (const std::optional<QString> folder = accountFolder(accountId))
            QDir(*folder).removeRecursively();
    });
}

void DeviceStorage::changeFiles(const std::function<void()>& step)
{
    const QMutexLocker locker(&device_storage::lock());
    ++device_storage::changes();
    step();
}
