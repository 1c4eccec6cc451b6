#include "ZazorKit/exchange/WidgetFiles.h"

#include "platform/files/FileLock.h"
#include "platform/files/PrivateFile.h"

#include "api/client/JsonReader.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QMutex>

#include <cerrno>
#include <cstring>

namespace widget_files {

// The last snapshot decoded and the file and bytes it came from. Operations
// in a row often find the file as the previous one left it (a start binds
// the exchange, replays the widgets' records and writes a fresh snapshot):
// each still reads the file under the lock, and decodes it again only when
// its bytes differ, so another process's write is never missed.
struct Decoded {
    QString path;
    QByteArray bytes;
    WidgetSnapshot snapshot;
};

QMutex decodedMutex;
std::optional<Decoded> lastDecoded;

WidgetSnapshot decode(const QString& path, const QByteArray& bytes)
{
    {
        const QMutexLocker lock(&decodedMutex);
        if (lastDecoded && lastDecoded->path == path && lastDecoded->bytes == bytes)
            return lastDecoded->snapshot;
    }
    WidgetSnapshot snapshot = WidgetSnapshot::fromJson(JsonReader::parse(bytes));
    const QMutexLocker lock(&decodedMutex);
    lastDecoded = Decoded{path, bytes, snapshot};
    return snapshot;
}

}  // namespace widget_files

namespace WidgetFiles {

const char* Failure::what() const noexcept
{
    return kind_ == Kind::unavailable ? "the widget exchange folder is unavailable"
                                      : "the widget snapshot belongs to another owner";
}

void lockAndRun(const std::optional<QString>& folder, const std::function<void(const QString&)>& body,
                std::chrono::milliseconds timeout)
{
    if (!folder)
        throw Failure(Failure::Kind::unavailable);
    // A holder that died has let go of the lock with its last descriptor; a
    // live holder is waited for up to the time-out.
    const QString path = QDir(*folder).filePath(lockFileName);
    FileLock lock(path);
    if (!lock.tryLock(timeout)) {
        // A folder that takes no writes and has no lock file yet: nobody can
        // change its files, so they are read as they are without the lock,
        // and a write there fails on its own.
        if (lock.cannotBeMade()) {
            body(*folder);
            return;
        }
        if (const int error = lock.openError())
            throw FileFailure(FileFailure::kindOf(error), path, QString::fromLocal8Bit(std::strerror(error)));
        throw Failure(Failure::Kind::unavailable);
    }
    body(*folder);
}

std::optional<WidgetSnapshot> load(const QString& folder)
{
    const QString path = QDir(folder).filePath(snapshotFileName);
    QFile file(path);
    if (!file.exists())
        return std::nullopt;
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        const int error = errno;
        throw FileFailure(error ? FileFailure::kindOf(error) : FileFailure::Kind::other, path,
                          QStringLiteral("the widget snapshot cannot be read: ") + file.errorString());
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw FileFailure(FileFailure::Kind::other, path,
                          QStringLiteral("the widget snapshot cannot be read: ") + file.errorString());
    try {
        return widget_files::decode(path, bytes);
    } catch (const std::exception& error) {
        // A file cut short or written over is the file's fault, told with
        // its place.
        throw FileFailure(FileFailure::Kind::damaged, path,
                          QStringLiteral("the widget snapshot does not decode: ") + QString::fromUtf8(error.what()));
    }
}

void save(const WidgetSnapshot& snapshot, const QString& folder)
{
    const QByteArray bytes = QJsonDocument(snapshot.toJson().toObject()).toJson(QJsonDocument::Compact);
    if (std::optional<FileFailure> failure = PrivateFile::save(QDir(folder).filePath(snapshotFileName), bytes))
        throw std::move(*failure);
}

}  // namespace WidgetFiles
