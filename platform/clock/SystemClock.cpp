#include "platform/clock/SystemClock.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>

#include <coroutine>

namespace system_clock {

// Resumes the sleeper when its timer fires or is deleted with its owner.
// Trivially destructible, like every awaiter whose operand g++ 12 may
// destroy twice.
struct TimerWait {
    QTimer* timer;
    bool* gone;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiter)
    {
        QObject::connect(timer, &QTimer::timeout, [waiter] { waiter.resume(); });
        QObject::connect(timer, &QObject::destroyed, [waiter, gone = gone] {
            *gone = true;
            waiter.resume();
        });
    }
    void await_resume() const noexcept {}
};

}  // namespace system_clock

SystemClock::SystemClock(QObject* owner) : owner_(owner) {}

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTimeUtc();
}

std::chrono::milliseconds SystemClock::monotonic() const
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

QCoro::Task<> SystemClock::sleep(std::chrono::milliseconds duration)
{
    QObject* owner = owner_ ? owner_.data() : QCoreApplication::instance();
    QTimer* timer = new QTimer(owner);
    timer->setSingleShot(true);
    timer->start(duration);
    bool gone = false;
    co_await system_clock::TimerWait{timer, &gone};
    if (gone)
        throw Clock::Stopped();
    // Its deletion must not resume this coroutine a second time; it is still
    // emitting the signal that resumed it.
    timer->disconnect();
    timer->deleteLater();
}

SystemClock& SystemClock::shared()
{
    static SystemClock clock;
    return clock;
}
