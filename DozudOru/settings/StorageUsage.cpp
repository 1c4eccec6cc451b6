/*
 * Adds up what one account keeps on disk and turns the stored cache choices into usable values.
 * The sizes come from LocalStore and from a walk over the folder that DeviceStorage names, while
 * the models' size is passed in. The functions keep no state except the fixed list of offered
 * limits, which is built on first use.
 */
#include "DozudOru/settings/StorageUsage.h"

#include "ZazorKit/models/DeviceStorage.h"
#include "store/LocalStore.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFileInfo>

StorageUsage StorageUsage::measure(const QString& accountId, qint64 models)
{
    StorageUsage usage;
    usage.models = models;
    usage.voice = LocalStore::assistantVoiceSize(accountId);
    // Without an account folder, files stays 0 and total() still adds up.
    if (const std::optional<QString> folder = DeviceStorage::accountFolder(accountId))
        usage.files = folderSize(*folder);
    usage.offline = LocalStore::databaseSize(accountId);
    return usage;
}

const QList<qint64>& StorageUsage::limits()
{
    static const QList<qint64> offered{209715200LL, 1073741824LL, 3221225472LL};
    return offered;
}

bool StorageUsage::cacheEnabled(const QSettings& defaults)
{
    // Anything but a stored switch (absent, or another kind of value) is on.
    const QVariant stored = defaults.value(QStringLiteral("storage.cache.enabled"));
    // Some settings formats, INI among them, return a bool as text, so the word is compared below.
    if (stored.typeId() == QMetaType::Bool)
        return stored.toBool();
    const QString word = stored.toString();
    return word != QLatin1String("false");
}

qint64 StorageUsage::cacheLimit(const QSettings& defaults)
{
    bool ok = false;
    const qint64 stored = defaults.value(QStringLiteral("storage.cache.limit")).toLongLong(&ok);
    // The middle limit is also the fallback, so it needs no test: 1073741824, 500000000 and an
    // absent key all give 1073741824.
    return ok && (stored == limits().at(0) || stored == limits().at(2)) ? stored : limits().at(1);
}

std::optional<QString> StorageUsage::talkFolder(const QString& accountId)
{
    const std::optional<QString> folder = DeviceStorage::accountFolder(accountId);
    if (!folder)
        return std::nullopt;
    // Copies kept under the folder's earlier name move to "talk" once, so
    // nothing downloaded before is fetched again.
    QDir account(*folder);
    if (!account.exists(QStringLiteral("talk")) && account.exists(QStringLiteral("talk-files")))
        account.rename(QStringLiteral("talk-files"), QStringLiteral("talk"));
    return account.filePath(QStringLiteral("talk"));
}

qint64 StorageUsage::folderSize(const QString& path)
{
    qint64 total = 0;
    // Linked folders are not entered, so a link loop cannot trap the walk.
    QDirIterator it(path, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        total += it.fileInfo().size();
    }
    return total;
}
