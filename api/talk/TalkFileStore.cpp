/*
 * Keeps downloaded chat files in one folder and evicts them by modification time. Reading a file
 * refreshes that time, so the time stamps are the only record of last use and no index is kept.
 * cachedTalkFile ties the parts together: it looks in the account's folder, downloads on a miss
 * and stores the bytes only if the folder is still the same. The folder, the limit and the gate
 * come from callbacks held in function-local statics, shared by the whole process and replaced
 * through the static setters.
 */
#include "api/talk/TalkFileStore.h"

#include "platform/files/PrivateFile.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <algorithm>

namespace talk_file_store {

// Setting a time needs an open file. ReadWrite keeps the contents, where WriteOnly alone would
// truncate them. If the file cannot be opened, its old time stays and it is evicted sooner.
void touch(const QString& path)
{
    QFile file(path);
    if (file.open(QIODevice::ReadWrite))
        file.setFileTime(QDateTime::currentDateTimeUtc(), QFileDevice::FileModificationTime);
}

TalkFileStore::FolderSource& folderSource()
{
    static TalkFileStore::FolderSource source;
    return source;
}

TalkFileStore::LimitSource& limitSource()
{
    static TalkFileStore::LimitSource source;
    return source;
}

TalkFileStore::StoreGate& storeGate()
{
    static TalkFileStore::StoreGate gate;
    return gate;
}

QFileInfoList storedFiles(const QString& folder)
{
    return QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden);
}

}  // namespace talk_file_store

TalkFileStore::TalkFileStore(QString folder, qint64 limitBytes) : folder_(std::move(folder)), limit_(limitBytes) {}

QString TalkFileStore::key(const QString& messageId, const QString& fileId)
{
    return messageId + QLatin1Char('/') + fileId;
}

// The name is the digest in hex, 64 characters from 0-9 and a-f, so slashes or dots in the key
// never reach the path.
QString TalkFileStore::pathFor(const QString& key) const
{
    const QByteArray digest = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex();
    return QDir(folder_).filePath(QString::fromLatin1(digest));
}

std::optional<QByteArray> TalkFileStore::read(const QString& key) const
{
    QFile file(pathFor(key));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    file.close();
    talk_file_store::touch(file.fileName());
    return bytes;
}

bool TalkFileStore::write(const QString& key, const QByteArray& bytes) const
{
    // A limit below 1 turns storing off. These tests come before mkpath, so a refused write does
    // not even create the folder. A file of exactly the limit is accepted, and then every other
    // file has to go.
    if (limit_ < 1 || bytes.size() > limit_ || !QDir().mkpath(folder_))
        return false;
    // A chat's files are the user's alone, whatever the umask.
    if (PrivateFile::save(pathFor(key), bytes))
        return false;
    // The file just written is the newest whatever the clocks say (the file
    // system's coarse time, or a read in the same millisecond): the others
    // make room for it.
    trimAround(pathFor(key));
    return true;
}

void TalkFileStore::trim() const
{
    trimAround(QString());
}

// Removes the oldest files until the total fits. With a limit of 100 and sizes 40, 50 and 30 from
// oldest to newest, the total is 120; removing the 40 leaves 80 and the loop stops.
void TalkFileStore::trimAround(const QString& kept) const
{
    QFileInfoList files = talk_file_store::storedFiles(folder_);
    qint64 total = 0;
    for (const QFileInfo& file : files)
        total += file.size();
    std::stable_sort(files.begin(), files.end(), [](const QFileInfo& a, const QFileInfo& b) {
        return a.lastModified() < b.lastModified();
    });
    for (const QFileInfo& file : files) {
        if (total <= limit_)
            break;
        // Both paths are made absolute before comparing, since the folder may have been given as a
        // relative one.
        if (file.absoluteFilePath() == QFileInfo(kept).absoluteFilePath())
            continue;
        // A file that could not be removed still counts towards the total, so the loop goes on to
        // newer files.
        if (QFile::remove(file.absoluteFilePath()))
            total -= file.size();
    }
}

qint64 TalkFileStore::size() const
{
    qint64 total = 0;
    for (const QFileInfo& file : talk_file_store::storedFiles(folder_))
        total += file.size();
    return total;
}

void TalkFileStore::setAccountFolder(FolderSource source)
{
    talk_file_store::folderSource() = std::move(source);
}

std::optional<QString> TalkFileStore::accountFolder()
{
    const FolderSource& source = talk_file_store::folderSource();
    return source ? source() : std::nullopt;
}

void TalkFileStore::setLimit(LimitSource source)
{
    talk_file_store::limitSource() = std::move(source);
}

qint64 TalkFileStore::limit()
{
    const LimitSource& source = talk_file_store::limitSource();
    return source ? source() : defaultLimitBytes;
}

void TalkFileStore::setStoreGate(StoreGate gate)
{
    talk_file_store::storeGate() = std::move(gate);
}

// The arguments are taken by value because the coroutine suspends during the download and the
// caller's own may be gone by then.
QCoro::Task<QByteArray> TalkFileStore::cachedTalkFile(ZazorClient client, QString messageId, QString fileId,
                                                      std::shared_ptr<ZazorClient::Cancellation> cancellation)
{
    const QString fileKey = key(messageId, fileId);
    // Noted before the download so that it can be compared with the folder in force afterwards.
    // Without a folder the file is downloaded and not kept.
    const std::optional<QString> before = accountFolder();
    if (before) {
        if (std::optional<QByteArray> stored = TalkFileStore(*before).read(fileKey))
            co_return *stored;
    }
    const StoreGate& gate = talk_file_store::storeGate();
    // The gate must be asked before the co_await: its step can then tell what happened while the
    // download ran. It is not asked when a stored copy was found.
    const StoreStep store = gate ? gate() : StoreStep();
    QByteArray bytes = co_await client.talkFile(messageId, fileId, std::move(cancellation));
    // Another account may have signed in meanwhile, or the copies were
    // cleared: the folder gets nothing.
    const std::optional<QString> after = accountFolder();
    // If the folder was A at the start and is B now, nothing is stored. Two empty folders compare
    // equal, hence the separate test of `before`.
    if (before && after == before) {
        // The limit is read now, not when the download began. The result of the write is dropped:
        // a copy that could not be stored does not keep the caller from getting the bytes.
        const std::function<void()> write = [&] { TalkFileStore(*after, limit()).write(fileKey, bytes); };
        if (store)
            store(write);
        else
            write();
    }
    co_return bytes;
}
