/*
 * Takes a file's stamp from one stat call, which follows symbolic links.
 */
#include "platform/files/FileStamp.h"

#include <QtCore/QFile>

#include <sys/stat.h>

FileStamp FileStamp::of(const QString& path)
{
    struct stat status {};
    // Any failure, even a folder that denies access, gives size -1.
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
#if defined(Q_OS_DARWIN)
    return {status.st_ino, status.st_mtimespec, status.st_size};
#else
    return {status.st_ino, status.st_mtim, status.st_size};
#endif
}
