#include "platform/files/FileLock.h"

#include <QtCore/QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace file_lock {

// Between two tries while another holder has the lock.
constexpr std::chrono::milliseconds retryPause{5};

}  // namespace file_lock

FileLock::FileLock(QString path) : path_(std::move(path)) {}

FileLock::~FileLock()
{
    unlock();
}

bool FileLock::tryLock(std::chrono::milliseconds timeout)
{
    if (fd_ >= 0)
        return true;
    const QByteArray file = QFile::encodeName(path_);
    int fd = ::open(file.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // On a disk or in a folder that takes no writes the lock still works
    // through the file as it is, for readers; nobody can write there anyway.
    cannotBeMade_ = false;
    if (fd < 0 && (errno == EROFS || errno == EACCES)) {
        const int refused = errno;
        fd = ::open(file.constData(), O_RDONLY | O_CLOEXEC);
        // No file, and the reason is why none could be made, not its absence.
        if (fd < 0 && errno == ENOENT) {
            cannotBeMade_ = true;
            errno = refused;
        }
    }
    openError_ = fd < 0 ? errno : 0;
    if (fd < 0)
        return false;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            fd_ = fd;
            return true;
        }
        if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(file_lock::retryPause);
    }
    ::close(fd);
    return false;
}

void FileLock::unlock()
{
    if (fd_ < 0)
        return;
    // Closing the descriptor releases the lock.
    ::close(fd_);
    fd_ = -1;
}
