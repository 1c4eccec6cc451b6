/*
 * Gives access to the files under one root: read and has take a path relative to it, names and
 * allFiles list what is there. Nothing is cached, so each call sees the disk as it is at that
 * moment.
 */
#include "tools/worldgen/ArtSource.h"

#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <algorithm>

std::optional<QString> ArtSource::read(const QString& relative, QStringList& errors) const
{
    QFile file(m_root + u'/' + relative);
    if (!file.open(QIODevice::ReadOnly)) {
        errors.append(QStringLiteral("%1: %2").arg(relative, file.errorString()));
        return std::nullopt;
    }
    // An empty file gives an empty text, which differs from the none of a failed open.
    return QString::fromUtf8(file.readAll());
}

bool ArtSource::has(const QString& relative) const
{
    return QFileInfo::exists(m_root + u'/' + relative);
}

// With the suffix ".txt", "oak.txt" is listed as "oak". A missing folder gives an empty list and
// no error.
QStringList ArtSource::names(const QString& folder, const QString& suffix) const
{
    QStringList names;
    const QDir dir(m_root + u'/' + folder);
    for (const QString& entry : dir.entryList(QDir::Files)) {
        if (entry.endsWith(suffix)) {
            names.append(entry.chopped(suffix.size()));
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

QStringList ArtSource::allFiles() const
{
    QStringList files;
    QDirIterator it(m_root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        files.append(QDir(m_root).relativeFilePath(it.next()));
    }
    // The iterator promises no order, so the sort is what makes the list repeatable.
    std::sort(files.begin(), files.end());
    return files;
}
