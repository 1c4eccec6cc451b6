#include "platform/clock/SystemClock.h"

#include <QCoro/QCoroTimer>
#include <QtCore/QTimer>

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTimeUtc();
}

QCoro::Task<> SystemClock::sleep(std::chrono::milliseconds duration)
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(duration);
    co_await timer;
}

SystemClock& SystemClock::shared()
{
    static SystemClock clock;
    return clock;
}
