#include "ZazorKit/models/DeviceStorage.h"
#include "platform/files/PrivateFile.h"

#include <QtCore/QBuffer>
#include <QtCore/QCryptographicHash>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QImageReader>

namespace device_storage_looks {

std::optional<QString> folderOf(const std::optional<QString>& account)
{
    if (!account)
        return std::nullopt;
    const std::optional<QString> files = DeviceStorage::accountFolder(*account);
    if (!files)
        return std::nullopt;
    return QDir(*files).filePath(QStringLiteral("looks"));
}

QString fileName(const QString& key)
{
    return QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// Oldest first out until the folder holds at most the limit.
void trim(const QString& folder)
{
    QFileInfoList files = QDir(folder).entryInfoList(QDir::Files, QDir::Time | QDir::Reversed);
    qint64 total = 0;
    for (const QFileInfo& file : files)
        total += file.size();
    for (const QFileInfo& file : files) {
        if (total <= DeviceStorage::lookCacheLimit)
            break;
        if (QFile::remove(file.absoluteFilePath()))
            total -= file.size();
    }
}

void keep(const QString& folder, const QString& name, const QByteArray& bytes)
{
    if (!QDir().mkpath(folder))
        return;
    // The user's alone, whatever the umask.
    if (PrivateFile::save(QDir(folder).filePath(name), bytes))
        return;
    trim(folder);
}

// The kept picture, its time refreshed; none for a miss. A file that is
// empty or no picture (a write cut short, a stray file) is a miss too, and
// goes, so that the next load keeps the picture in its place.
std::optional<QByteArray> cached(const QString& path)
{
    // Read only: opening for writing would make the missing file it probes.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    QBuffer buffer(&bytes);
    if (bytes.isEmpty() || !QImageReader(&buffer).canRead()) {
        file.close();
        QFile::remove(path);
        return std::nullopt;
    }
    file.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime);
    return bytes;
}

}  // namespace device_storage_looks

QCoro::Task<QByteArray> DeviceStorage::lookImage(QString key, std::function<QCoro::Task<QByteArray>()> load)
{
    const std::optional<QString> account = currentAccount();
    const quint64 seen = changeCount();
    const std::optional<QString> folder = device_storage_looks::folderOf(account);
    const QString name = device_storage_looks::fileName(key);
    if (folder) {
        if (std::optional<QByteArray> bytes = device_storage_looks::cached(QDir(*folder).filePath(name)))
            co_return *bytes;
    }
    const QByteArray bytes = co_await load();
    if (folder && bytes.size() <= lookCacheLimit)
        whileUnchanged(account, seen, [&] { device_storage_looks::keep(*folder, name, bytes); });
    co_return bytes;
}
