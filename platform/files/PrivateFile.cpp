/*
 * Saves bytes through WholeFile with its default owner-only access.
 */
#include "platform/files/PrivateFile.h"

#include "platform/files/WholeFile.h"

std::optional<FileFailure> PrivateFile::save(const QString& path, const QByteArray& bytes)
{
    WholeFile file(path);
    // The first step to fail skips the rest.
    if (file.open() && file.write(bytes) && file.commit())
        return std::nullopt;
    return file.failure();
}
