#include "testing/ManualClock.h"


#include <algorithm>
#include <coroutine>

struct ManualClock::Sleeper {
    QDateTime deadline;
    quint64 order = 0;
    std::coroutine_handle<> waiter;
    bool stopped = false;
};

namespace {
quint64 nextOrder = 0;

// Suspends the sleeping coroutine until advance() resumes it directly, so
// that it runs before advance() returns, or the clock's destructor resumes it
// to throw. Trivially destructible on purpose: g++ 12 can destroy a co_await
// operand twice, which corrupted the sleeper's reference count when this held
// a shared_ptr (the coroutine's own `sleeper` keeps the sleeper alive while
// it waits).
struct SleepAwaiter {
    std::coroutine_handle<>* slot;
    const bool* stopped;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) noexcept { *slot = handle; }
    void await_resume() const
    {
        if (*stopped)
            throw Clock::Stopped();
    }
};
}  // namespace

ManualClock::ManualClock(QDateTime start) : now_(std::move(start)) {}

// A sleeper left waiting would keep its coroutine, and every coroutine
// awaiting it, suspended for ever: each ends here with Clock::Stopped, in
// deadline order. A sleep started meanwhile ends at once the same way.
ManualClock::~ManualClock()
{
    stopping_ = true;
    while (!sleepers_.empty()) {
        auto next = std::min_element(sleepers_.begin(), sleepers_.end(), &ManualClock::wakesFirst);
        std::shared_ptr<Sleeper> sleeper = *next;
        sleepers_.erase(next);
        sleeper->stopped = true;
        if (sleeper->waiter)
            sleeper->waiter.resume();
    }
}

bool ManualClock::wakesFirst(const std::shared_ptr<Sleeper>& a, const std::shared_ptr<Sleeper>& b)
{
    return a->deadline != b->deadline ? a->deadline < b->deadline : a->order < b->order;
}

QCoro::Task<> ManualClock::sleep(std::chrono::milliseconds duration)
{
    if (stopping_)
        throw Clock::Stopped();
    auto sleeper = std::make_shared<Sleeper>();
    sleeper->deadline = now_.addMSecs(duration.count());
    sleeper->order = nextOrder++;
    sleepers_.push_back(sleeper);
    co_await SleepAwaiter{&sleeper->waiter, &sleeper->stopped};
}

void ManualClock::advance(std::chrono::milliseconds by)
{
    const QDateTime target = now_.addMSecs(by.count());
    for (;;) {
        auto due = std::min_element(sleepers_.begin(), sleepers_.end(), &ManualClock::wakesFirst);
        if (due == sleepers_.end() || (*due)->deadline > target)
            break;
        std::shared_ptr<Sleeper> sleeper = *due;
        sleepers_.erase(due);
        moveTo(sleeper->deadline);
        // Resumes the sleeping coroutine right here; it may sleep again.
        if (sleeper->waiter)
            sleeper->waiter.resume();
    }
    moveTo(target);
}

void ManualClock::moveTo(const QDateTime& to)
{
    if (to <= now_)
        return;
    monotonic_ += std::chrono::milliseconds(now_.msecsTo(to));
    now_ = to;
}

bool ManualClock::advanceToNextSleep()
{
    if (sleepers_.empty())
        return false;
    auto next = std::min_element(sleepers_.begin(), sleepers_.end(),
                                 [](const auto& a, const auto& b) { return a->deadline < b->deadline; });
    const qint64 ms = std::max<qint64>(0, now_.msecsTo((*next)->deadline));
    advance(std::chrono::milliseconds(ms));
    return true;
}

