#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <QCoro/QCoroTask>

#include "api/client/ZazorClient.h"

#include <optional>

// The account's chat files on disk, in "talk-files" under the account's
// cache folder. A file is stored under the SHA-256 of its key (message id,
// "/", file id), never under a name the service or a sender chose, so no
// key can reach outside the folder. When the folder grows past its limit the
// files read or written longest ago go first.
class TalkFileStore {
public:
    static constexpr qint64 defaultLimitBytes = 256LL * 1024 * 1024;

    explicit TalkFileStore(QString folder, qint64 limitBytes = defaultLimitBytes);
    // The store of the account the application works for, none without one.
    static std::optional<TalkFileStore> forCurrentAccount();

    static QString key(const QString& messageId, const QString& fileId);
    QString pathFor(const QString& key) const;

    // The stored bytes (and the file counts as used now), or none.
    std::optional<QByteArray> read(const QString& key) const;
    // Writes atomically, then trims the folder to its limit; false when the
    // write failed.
    bool write(const QString& key, const QByteArray& bytes) const;
    void trim() const;
    qint64 size() const;

    // A chat file through the current account's store: the stored copy, or
    // the download, kept when the account is still the same afterwards.
    static QCoro::Task<QByteArray> cachedTalkFile(ZazorClient client, QString messageId, QString fileId);

private:
    QString folder_;
    qint64 limit_;
};
