#pragma once

#include <QtCore/QSettings>
#include <QtCore/QString>

// What the program keeps on this computer for one account, in bytes, and
// the user's choices about the chat file cache.
struct StorageUsage {
    qint64 models = 0;
    qint64 voice = 0;
    qint64 files = 0;
    qint64 offline = 0;

    qint64 total() const { return models + voice + files + offline; }
    bool operator==(const StorageUsage&) const = default;

    // Every figure but the models' (the caller knows those); walks folders,
    // so it runs off the main thread.
    static StorageUsage measure(const QString& accountId, qint64 models);

    // The limits offered: 200 MiB, 1 GiB, 3 GiB.
    static const QList<qint64>& limits();
    static bool cacheEnabled(const QSettings& defaults);
    // A stored limit that is not offered reads as 1 GiB.
    static qint64 cacheLimit(const QSettings& defaults);
    // The account's chat files, none when the cache is off or there is none.
    static std::optional<QString> talkFolder(const QString& accountId);
    // Bytes of every file at any depth; 0 for a missing folder.
    static qint64 folderSize(const QString& path);
};
