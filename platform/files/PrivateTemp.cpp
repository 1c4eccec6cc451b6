#include "platform/files/PrivateTemp.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtCore/QUuid>

namespace private_temp {

constexpr QFileDevice::Permissions folderMode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
constexpr QFileDevice::Permissions fileMode = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

QString root()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    // Without a home there is no private place: nothing is written.
    if (cache.isEmpty())
        return {};
    return QDir(cache).filePath(QStringLiteral("private-temp"));
}

// Makes `path` as a folder of the user's alone; an existing one is
// restricted again (an older build made it with the default mode).
bool makePrivateFolder(const QString& path)
{
    if (!QFileInfo::exists(path)) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        // Made with the user's mode at once; a concurrent maker is checked below.
        QDir().mkdir(path, folderMode);
    }
    const QFileInfo made(path);
    return made.isDir() && !made.isSymLink() && QFile::setPermissions(path, folderMode);
}

QString freshName(const QString& prefix, const QString& suffix)
{
    return prefix + QUuid::createUuid().toString(QUuid::WithoutBraces) + suffix;
}

}  // namespace private_temp

namespace PrivateTemp {

QString folder()
{
    const QString path = private_temp::root();
    if (path.isEmpty() || !private_temp::makePrivateFolder(path))
        return {};
    return path;
}

QString newPath(const QString& prefix, const QString& suffix)
{
    const QString base = folder();
    return base.isEmpty() ? QString() : QDir(base).filePath(private_temp::freshName(prefix, suffix));
}

QString newFolder(const QString& prefix)
{
    const QString path = newPath(prefix);
    if (path.isEmpty() || !QDir().mkdir(path, private_temp::folderMode))
        return {};
    return path;
}

bool write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // Created with the user's mode from the start; an existing file keeps
    // its mode on open, so it is restricted as well.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate, private_temp::fileMode)
        || !file.setPermissions(private_temp::fileMode))
        return false;
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.close();
        file.remove();
        return false;
    }
    return true;
}

bool copy(const QString& source, const QString& path)
{
    QFile from(source);
    if (!from.open(QIODevice::ReadOnly))
        return false;
    QFile to(path);
    if (!to.open(QIODevice::WriteOnly | QIODevice::Truncate, private_temp::fileMode)
        || !to.setPermissions(private_temp::fileMode))
        return false;
    constexpr qint64 chunk = 1 << 20;
    while (!from.atEnd()) {
        const QByteArray bytes = from.read(chunk);
        if (bytes.isEmpty() || to.write(bytes) != bytes.size()) {
            to.close();
            to.remove();
            return false;
        }
    }
    return to.flush();
}

bool userOnly(const QString& path)
{
    return QFile::setPermissions(path, private_temp::fileMode);
}

bool contains(const QString& path)
{
    const QString base = private_temp::root();
    if (base.isEmpty())
        return false;
    const QString inside = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    return inside.startsWith(QDir::cleanPath(base) + QLatin1Char('/'));
}

void sweep()
{
    const QString path = folder();
    if (path.isEmpty())
        return;
    QDir dir(path);
    const QFileInfoList entries = dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (entry.isDir() && !entry.isSymLink())
            QDir(entry.absoluteFilePath()).removeRecursively();
        else
            QFile::remove(entry.absoluteFilePath());
    }
}

}  // namespace PrivateTemp
