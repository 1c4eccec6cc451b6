#include "DozudOru/root/share/ShareFiles.h"

#include "platform/files/PrivateTemp.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace share_files {

// The longest name a file system of this desktop takes for one file, in
// bytes of its UTF-8 form.
constexpr qsizetype maxNameBytes = 255;

// What a name cannot hold: a separator would reach into another folder; a
// control character (NUL above all) ends or breaks the name where the
// system reads it; a bidirectional control makes the name the sheet shows
// read otherwise than the file is named.
bool unsafe(char32_t c)
{
    const bool bidiControl = c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E)
        || (c >= 0x2066 && c <= 0x2069);
    return c == U'/' || QChar::category(c) == QChar::Other_Control || bidiControl;
}

qsizetype utf8Size(const QString& text)
{
    return text.toUtf8().size();
}

// The longest start of `text` whose UTF-8 form fits in `bytes`, cut
// between two characters, never inside one.
QString leadingBytes(const QString& text, qsizetype bytes)
{
    QString kept;
    qsizetype used = 0;
    for (const char32_t c : text.toUcs4()) {
        const QString one = QString::fromUcs4(&c, 1);
        used += utf8Size(one);
        if (used > bytes)
            break;
        kept += one;
    }
    return kept;
}

// A name past the limit loses the end of its stem, its extension kept.
QString shortened(const QString& name)
{
    if (utf8Size(name) <= maxNameBytes)
        return name;
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot > 0 ? name.mid(dot) : QString();
    if (extension.isEmpty() || utf8Size(extension) > maxNameBytes / 2)
        return leadingBytes(name, maxNameBytes);
    return leadingBytes(name.left(dot), maxNameBytes - utf8Size(extension)) + extension;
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
    // The last component of a path; any other character of the name is
    // kept as the caller gave it, ":" and "\\" too.
    QString name;
    for (const char32_t c : suggested.section(QLatin1Char('/'), -1).toUcs4())
        name += share_files::unsafe(c) ? QString(QLatin1Char('_')) : QString::fromUcs4(&c, 1);
    // A leading dot would hide the file (and "." or ".." name no file).
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    name = share_files::shortened(name);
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
