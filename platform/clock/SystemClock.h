#pragma once

#include "platform/clock/Clock.h"

#include <QtCore/QPointer>

// Wall-clock time and real timers. Each sleep's timer belongs to an owner,
// the application unless the clock was given one: a sleep still pending when
// its owner goes (the application at quit) ends with Clock::Stopped rather
// than waiting for a timer that can no longer fire.
class SystemClock final : public Clock {
public:
    explicit SystemClock(QObject* owner = nullptr);

    QDateTime now() const override;
    std::chrono::milliseconds monotonic() const override;
    QCoro::Task<> sleep(std::chrono::milliseconds duration) override;

    static SystemClock& shared();

private:
    QPointer<QObject> owner_;
};
