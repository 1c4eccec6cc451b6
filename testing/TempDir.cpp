/*
 * Wraps a QTemporaryDir and turns a failure to create, write or read into an exception, so that a
 * test stops at the cause. Writing goes through filePath(), which makes parent folders; reading
 * and exists() ask the folder directly and create nothing.
 */
#include "testing/TempDir.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <stdexcept>

TempDir::TempDir()
{
    if (!dir_.isValid())
        throw std::runtime_error("cannot create a temporary folder");
}

QString TempDir::path() const
{
    return dir_.path();
}

QString TempDir::filePath(const QString& name) const
{
    const QString path = dir_.filePath(name);
    // For "a/b.txt" this makes the folder "a" but not the file.
    QDir().mkpath(QFileInfo(path).absolutePath());
    return path;
}

void TempDir::writeFile(const QString& name, const QByteArray& contents) const
{
    QFile file(filePath(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(contents) != contents.size())
        throw std::runtime_error("cannot write a file in the temporary folder");
}

QByteArray TempDir::readFile(const QString& name) const
{
    QFile file(dir_.filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read a file in the temporary folder");
    return file.readAll();
}

bool TempDir::exists(const QString& name) const
{
    return QFileInfo::exists(dir_.filePath(name));
}
