#include "DozudOru/root/share/ShareFiles.h"

#include "platform/files/PrivateTemp.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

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
    const QString base = PrivateTemp::folder();
    return base.isEmpty() ? QString() : QDir(base).filePath(QStringLiteral("share"));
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
    const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    if (path.isEmpty() || !(QDir(path).exists() || QDir().mkdir(path, owner)))
        throw Error(QStringLiteral("cannot create %1").arg(path));
    const QString target = QDir(path).filePath(safeName(name));
    if (!PrivateTemp::write(target, data))
        throw Error(QStringLiteral("cannot write %1").arg(target));
    return QUrl::fromLocalFile(target);
}

void ShareFiles::clearShareFolder()
{
    const QString path = folder();
    QDir dir(path);
    if (path.isEmpty() || !dir.exists())
        throw Error(QStringLiteral("no share folder"));
    if (!dir.removeRecursively())
        throw Error(QStringLiteral("cannot remove %1").arg(dir.path()));
}
