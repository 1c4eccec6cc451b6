/*
 * Builds the exception for a failed file and sorts errno values into its kinds.
 */
#include "platform/files/FileFailure.h"

#include <cerrno>

FileFailure::FileFailure(Kind kind, QString path, const QString& message)
    : std::runtime_error(message.toStdString()), kind_(kind), path_(std::move(path))
{
}

// Never yields readOnlyFolder or damaged; those must be passed to the constructor.
FileFailure::Kind FileFailure::kindOf(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return Kind::full;
    case EROFS: return Kind::readOnlyDisk;
    case EACCES:
    case EPERM: return Kind::readOnly;
    default: return Kind::other;
    }
}
