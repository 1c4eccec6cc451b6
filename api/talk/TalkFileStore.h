#pragma once

#include "api/client/ZazorClient.h"

#include <QCoro/QCoroTask>
#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <functional>
#include <optional>

// An account's chat files on disk, in a folder of their own. A file is stored under the SHA-256 of its key (message id,
// "/", file id), never under a name the service or a sender chose, so no
// key can reach outside the folder. When the folder grows past its limit the
// files read or written longest ago go first.
class TalkFileStore {
public:
    static constexpr qint64 defaultLimitBytes = 256LL * 1024 * 1024;

    explicit TalkFileStore(QString folder, qint64 limitBytes = defaultLimitBytes);

    static QString key(const QString& messageId, const QString& fileId);
    QString pathFor(const QString& key) const;

    // The stored bytes (and the file counts as used now), or none.
    std::optional<QByteArray> read(const QString& key) const;
    // Writes atomically, then trims the folder to its limit; false when the
    // write failed or the bytes are more than the whole limit (nothing is
    // written then, and nothing evicted).
    bool write(const QString& key, const QByteArray& bytes) const;
    void trim() const;
    qint64 size() const;

    // Where the signed-in account's chat files are kept on this device,
    // asked afresh at each read; the application sets it once. Unset, or
    // none (no account, or the user switched the copies off), keeps no
    // copies and reads none.
    using FolderSource = std::function<std::optional<QString>()>;
    static void setAccountFolder(FolderSource source);
    static std::optional<QString> accountFolder();
    // The most the account's folder may hold, asked afresh at each write;
    // unset, defaultLimitBytes.
    using LimitSource = std::function<qint64()>;
    static void setLimit(LimitSource source);
    static qint64 limit();
    // Asked as a download begins: the step it gives stores the download's
    // bytes only while nothing cleared or switched the account's files
    // since, and says whether it did. Unset, every download is stored.
    using StoreStep = std::function<bool(const std::function<void()>&)>;
    using StoreGate = std::function<StoreStep()>;
    static void setStoreGate(StoreGate gate);
    // Every read of a chat file: the account's copy on this device, else the
    // download through `client`, kept when the account's folder is still
    // the same afterwards and the gate lets it. `cancellation` ends the
    // download; only whole files are kept, so a cancelled one leaves none.
    static QCoro::Task<QByteArray> cachedTalkFile(ZazorClient client, QString messageId, QString fileId,
                                                  std::shared_ptr<ZazorClient::Cancellation> cancellation = {});

private:
    // Trims to the limit, never taking the file at `kept`.
    void trimAround(const QString& kept) const;

    QString folder_;
    qint64 limit_;
};
