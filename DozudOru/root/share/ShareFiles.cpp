#include "DozudOru/root/share/ShareFiles.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QStandardPaths>

namespace share_files {

constexpr int maxNameLength = 120;

bool unsafe(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.category() == QChar::Other_Control
        || c.category() == QChar::Other_Format;
}

QString shortened(const QString& name)
{
    if (name.size() <= maxNameLength)
        return name;
    const QString suffix = QFileInfo(name).completeSuffix();
    if (suffix.isEmpty() || suffix.size() >= maxNameLength / 2)
        return name.left(maxNameLength);
    return name.left(maxNameLength - suffix.size() - 1) + QLatin1Char('.') + suffix;
}

}  // namespace share_files

ShareFiles::Error::Error(QString reason) : reason_(std::move(reason)), what_(reason_.toUtf8()) {}

QString ShareFiles::folder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return QDir(base.isEmpty() ? QDir::tempPath() : base).filePath(QStringLiteral("zazor-share"));
}

QString ShareFiles::safeName(const QString& suggested)
{
    // The last component, whichever separator the suggestion used.
    QString name = suggested.section(QLatin1Char('/'), -1).section(QLatin1Char('\\'), -1);
    for (QChar& c : name) {
        if (share_files::unsafe(c))
            c = QLatin1Char('_');
    }
    name = name.trimmed();
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    name = share_files::shortened(name.trimmed());
    return name.isEmpty() ? QStringLiteral("file") : name;
}

QUrl ShareFiles::temporaryFile(const QByteArray& data, const QString& name)
{
    const QString path = folder();
    if (!QDir().mkpath(path))
        throw Error(QStringLiteral("cannot create %1").arg(path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QSaveFile file(QDir(path).filePath(safeName(name)));
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
        throw Error(file.errorString());
    return QUrl::fromLocalFile(file.fileName());
}

void ShareFiles::clearShareFolder()
{
    QDir dir(folder());
    if (!dir.exists())
        throw Error(QStringLiteral("no share folder"));
    if (!dir.removeRecursively())
        throw Error(QStringLiteral("cannot remove %1").arg(dir.path()));
}
