#pragma once

#include "platform/files/FileFailure.h"

#include <QtCore/QByteArrayView>
#include <QtCore/QSaveFile>

#include <optional>

// A file written beside its place and put there only once all of it is on
// the disk; whatever fails removes it and leaves the file that was there as
// it was. QSaveFile alone does not promise that: the bytes it still holds
// are written as it closes, a failure there is not counted, and on a full
// disk a file cut short (empty, or its first few kilobytes) takes the old
// one's place as a success. Here each write goes to the disk at once and
// its answer is checked, and before the file takes its place it is flushed
// to the disk and its size compared with what was written.
class WholeFile {
public:
    // Who may read the file: the user alone, from the moment it exists, or
    // whoever may read the file it replaces (a new one as the folder gives
    // new files: a copy the user saves in a place of their own choosing).
    enum class Access { owner, asReplaced };

    explicit WholeFile(const QString& path, Access access = Access::owner);

    // Each answers false once anything has failed; failure() says what.
    bool open();
    bool write(QByteArrayView bytes);
    // Puts the file in its place; false leaves the old file as it was.
    bool commit();

    const std::optional<FileFailure>& failure() const { return failure_; }

    // Copies the file at `source` in place of the one at `target`, whole or
    // not at all: a source that cannot be read to its end copies nothing.
    // None on success, else why not.
    static std::optional<FileFailure> copy(const QString& source, const QString& target, Access access);

private:
    // On the disk, and as long as what was written.
    bool settle();
    bool fail(FileFailure::Kind kind, const QString& message);
    bool failWithError(int error);

    QSaveFile file_;
    Access access_;
    qint64 written_ = 0;
    std::optional<FileFailure> failure_;
};
