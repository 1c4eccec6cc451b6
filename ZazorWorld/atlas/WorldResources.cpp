/*
 * Reads a whole file into memory; an empty path or a failed open gives none, an empty file gives
 * empty bytes.
 */
#include "ZazorWorld/atlas/WorldResources.h"

#include <QtCore/QFile>

namespace WorldResources {

std::optional<QByteArray> read(const QString& path)
{
    if (path.isEmpty())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

}  // namespace WorldResources
