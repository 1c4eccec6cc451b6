#pragma once

#include "platform/files/FileFailure.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <optional>

// Files the program keeps for itself (queues, snapshots, recordings,
// settings of its helpers) are the user's alone (0600) whatever the umask,
// from the moment they exist.
namespace PrivateFile {

// Replaces the file at `path` with `bytes`, whole or not at all (WholeFile);
// the new file is readable and writable by the user only. None on success,
// else why not; the old file then stays as it was. The folder must exist.
std::optional<FileFailure> save(const QString& path, const QByteArray& bytes);

}  // namespace PrivateFile
