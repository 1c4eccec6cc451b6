#pragma once

#include <QtCore/QString>

#include <stdexcept>

// Why a file of the program's own could not be read or written, in the
// terms the user is told: a disk without room (or a file larger than it
// may grow), a file that takes no writes, a folder that takes no new file,
// a disk that takes none at all (mounted read-only), a file whose content
// does not read, or anything else the system refused. The message is the system's own, for
// the logs.
class FileFailure : public std::runtime_error {
public:
    enum class Kind { full, readOnly, readOnlyFolder, readOnlyDisk, damaged, other };

    FileFailure(Kind kind, QString path, const QString& message);

    // The kind of a failure the system reported with `error` (an errno).
    static Kind kindOf(int error);

    Kind kind() const { return kind_; }
    const QString& path() const { return path_; }
    QString message() const { return QString::fromUtf8(what()); }

private:
    Kind kind_;
    QString path_;
};
