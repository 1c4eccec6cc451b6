#include "store/sqlite/SqliteWriteTurn.h"

#include <csignal>
#include <ctime>
#include <cerrno>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sqlite_write_turn {

using Clock = std::chrono::steady_clock;

// The byte a waiter holds while it waits for the turn, the turn's own, and
// the one folds waiting at the front hold (shared) until they have it.
constexpr off_t gateByte = 0;
constexpr off_t frontByte = 1;
constexpr off_t turnByte = 2;
// Between two tries where no wait in the kernel's queue can be bounded.
constexpr std::chrono::microseconds retryPause{500};
// Once the time is up, the signal that ends the wait comes again this often,
// in case the first came just before the wait began.
constexpr long timeUpRepeatNs = 5'000'000;

bool lockByte(int file, off_t byte, int command, short type)
{
    struct flock range {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = byte;
    range.l_len = 1;
    return ::fcntl(file, command, &range) == 0;
}

int timeUpSignal()
{
    return SIGRTMIN + 6;
}

// Does nothing: its coming ends a wait for a lock with EINTR.
void onTimeUp(int) {}

// The signal that ends a wait, installed once, unless something else of the
// process already handles it.
bool timeUpInstalled()
{
    static const bool installed = [] {
        struct sigaction earlier {};
        if (::sigaction(timeUpSignal(), nullptr, &earlier) != 0 || earlier.sa_handler != SIG_DFL
            || (earlier.sa_flags & SA_SIGINFO))
            return false;
        struct sigaction action {};
        action.sa_handler = onTimeUp;
        // No SA_RESTART: the wait is to end.
        action.sa_flags = 0;
        sigemptyset(&action.sa_mask);
        return ::sigaction(timeUpSignal(), &action, nullptr) == 0;
    }();
    if (!installed)
        return false;
    sigset_t blocked;
    return ::pthread_sigmask(SIG_BLOCK, nullptr, &blocked) == 0 && !sigismember(&blocked, timeUpSignal());
}

timespec asTimespec(Clock::duration duration)
{
    const auto ns = std::max<long long>(1, std::chrono::duration_cast<std::chrono::nanoseconds>(duration).count());
    return timespec{time_t(ns / 1'000'000'000), long(ns % 1'000'000'000)};
}

// Whether another open file holds a lock on any of `length` bytes from
// `byte`.
bool isLockedElsewhere(int file, off_t byte, off_t length = 1)
{
    struct flock range {};
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    range.l_start = byte;
    range.l_len = length;
    return ::fcntl(file, F_OFD_GETLK, &range) == 0 && range.l_type != F_UNLCK;
}

// Waits in the kernel's queue for the byte's lock, a timer of this thread's
// own ending the wait at the deadline.
bool waitInQueue(int file, off_t byte, short type, Clock::time_point deadline)
{
    sigevent event {};
    event.sigev_notify = SIGEV_THREAD_ID;
    event.sigev_signo = timeUpSignal();
    event._sigev_un._tid = ::gettid();
    timer_t timer {};
    if (::timer_create(CLOCK_MONOTONIC, &event, &timer) != 0)
        return false;
    itimerspec due {};
    due.it_value = asTimespec(deadline - Clock::now());
    due.it_interval = timespec{0, timeUpRepeatNs};
    bool locked = false;
    if (::timer_settime(timer, 0, &due, nullptr) == 0) {
        while (!(locked = lockByte(file, byte, F_OFD_SETLKW, type))) {
            if (errno != EINTR || Clock::now() >= deadline)
                break;
        }
    }
    ::timer_delete(timer);
    return locked;
}

bool takeByte(int file, off_t byte, Clock::time_point deadline, short type = F_WRLCK)
{
    while (true) {
        if (lockByte(file, byte, F_OFD_SETLK, type))
            return true;
        if ((errno != EAGAIN && errno != EACCES) || Clock::now() >= deadline)
            return false;
        if (timeUpInstalled())
            return waitInQueue(file, byte, type, deadline);
        std::this_thread::sleep_for(retryPause);
    }
}

}  // namespace sqlite_write_turn

SqliteWriteTurn::SqliteWriteTurn(const QByteArray& databasePath)
{
    const QByteArray path = databasePath + fileSuffix;
    const int file = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (file < 0)
        return;
    struct stat status {};
    if (::fstat(file, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(file);
        return;
    }
    // A file left with wider rights (made by hand, or restored so) loses
    // those of others, as the database's own files do.
    if (status.st_mode & 077)
        ::fchmod(file, status.st_mode & 0700);
    file_ = file;
}

SqliteWriteTurn::~SqliteWriteTurn()
{
    if (file_ >= 0)
        ::close(file_);
}

bool SqliteWriteTurn::take(std::chrono::milliseconds limit, Place place)
{
    using namespace sqlite_write_turn;
    if (file_ < 0)
        return false;
    if (held_)
        return true;
    const auto deadline = Clock::now() + limit;
    if (place == Place::front) {
        // Writers coming for the turn wait while this waits.
        const bool ahead = takeByte(file_, frontByte, deadline, F_RDLCK);
        held_ = takeByte(file_, turnByte, deadline);
        if (ahead)
            lockByte(file_, frontByte, F_OFD_SETLK, F_UNLCK);
        return held_;
    }
    // Nobody waits (at the gate or the front): the turn is tried at once, as
    // a writer coming first would have it. One look for both.
    static_assert(frontByte == gateByte + 1);
    if (!isLockedElsewhere(file_, gateByte, 2) && lockByte(file_, turnByte, F_OFD_SETLK, F_WRLCK)) {
        held_ = true;
        return true;
    }
    // Behind a fold waiting at the front: until it has the turn.
    if (isLockedElsewhere(file_, frontByte) && takeByte(file_, frontByte, deadline))
        lockByte(file_, frontByte, F_OFD_SETLK, F_UNLCK);
    // Through the gate first: a writer that just let the turn go queues
    // behind the one that waited for it while it wrote.
    const bool gated = takeByte(file_, gateByte, deadline);
    held_ = takeByte(file_, turnByte, gated ? deadline : Clock::now());
    if (gated)
        lockByte(file_, gateByte, F_OFD_SETLK, F_UNLCK);
    return held_;
}

bool SqliteWriteTurn::othersWait() const
{
    return file_ >= 0 && sqlite_write_turn::isLockedElsewhere(file_, sqlite_write_turn::gateByte, 2);
}

void SqliteWriteTurn::release()
{
    if (!held_)
        return;
    sqlite_write_turn::lockByte(file_, sqlite_write_turn::turnByte, F_OFD_SETLK, F_UNLCK);
    held_ = false;
}
