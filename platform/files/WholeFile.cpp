#include "platform/files/WholeFile.h"

#include <QtCore/QFile>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

WholeFile::WholeFile(const QString& path, Access access) : file_(path), access_(access) {}

bool WholeFile::fail(FileFailure::Kind kind, const QString& message)
{
    if (!failure_)
        failure_.emplace(kind, file_.fileName(), message);
    file_.cancelWriting();
    return false;
}

bool WholeFile::failWithError(int error)
{
    return fail(FileFailure::kindOf(error), QString::fromLocal8Bit(std::strerror(error)));
}

bool WholeFile::open()
{
    if (failure_)
        return false;
    errno = 0;
    if (!file_.open(QIODevice::WriteOnly)) {
        // The system's reason, when Qt left it to be read.
        const int error = errno;
        return error ? fail(FileFailure::kindOf(error), file_.errorString())
                     : fail(FileFailure::Kind::other, file_.errorString());
    }
    // The temporary file is restricted before any byte reaches it: the
    // committed file is that file renamed.
    if (access_ == Access::owner && !file_.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return fail(FileFailure::Kind::other, file_.errorString());
    return true;
}

bool WholeFile::write(QByteArrayView bytes)
{
    if (failure_ || !file_.isOpen())
        return false;
    // Straight to the descriptor: nothing waits in a buffer to fail unseen.
    const int fd = file_.handle();
    const char* data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t wrote = ::write(fd, data, size_t(left));
        if (wrote < 0) {
            if (errno == EINTR)
                continue;
            return failWithError(errno);
        }
        // A write that stops short is asked again for the rest, which then
        // answers why (the disk is full, the file as large as it may be).
        data += wrote;
        left -= wrote;
        written_ += wrote;
    }
    return true;
}

bool WholeFile::commit()
{
    if (!failure_ && file_.isOpen())
        settle();
    if (failure_) {
        // Cancelled: this removes what was written so far.
        if (file_.isOpen())
            file_.commit();
        return false;
    }
    // What failed as the file closed is counted too.
    if (!file_.commit() || file_.error() != QFileDevice::NoError) {
        failure_.emplace(FileFailure::Kind::other, file_.fileName(), file_.errorString());
        return false;
    }
    return true;
}

bool WholeFile::settle()
{
    // A file system that takes bytes first and finds room for them later
    // says so here.
    const int fd = file_.handle();
    if (::fsync(fd) != 0)
        return failWithError(errno);
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return failWithError(errno);
    if (status.st_size != written_)
        return fail(FileFailure::Kind::other, QStringLiteral("the file holds %1 of the %2 bytes written")
                                                  .arg(qint64(status.st_size))
                                                  .arg(written_));
    return true;
}

std::optional<FileFailure> WholeFile::copy(const QString& source, const QString& target, Access access)
{
    QFile from(source);
    if (!from.open(QIODevice::ReadOnly))
        return FileFailure(FileFailure::Kind::other, source, from.errorString());
    WholeFile to(target, access);
    if (!to.open())
        return to.failure();
    QByteArray chunk;
    while (!(chunk = from.read(64 * 1024)).isEmpty()) {
        if (!to.write(chunk))
            return to.failure();
    }
    if (from.error() != QFileDevice::NoError)
        return FileFailure(FileFailure::Kind::other, source, from.errorString());
    if (!to.commit())
        return to.failure();
    return std::nullopt;
}
