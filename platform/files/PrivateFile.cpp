#include "platform/files/PrivateFile.h"

#include <QtCore/QSaveFile>

std::optional<QString> PrivateFile::save(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    // The temporary file is restricted before any byte reaches it: the
    // committed file is that file renamed.
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || file.write(bytes) != bytes.size() || !file.commit())
        return file.errorString();
    return std::nullopt;
}
