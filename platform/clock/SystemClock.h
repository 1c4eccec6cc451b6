#pragma once

#include "platform/clock/Clock.h"

// Wall-clock time and real timers.
class SystemClock final : public Clock {
public:
    QDateTime now() const override;
    QCoro::Task<> sleep(std::chrono::milliseconds duration) override;

    static SystemClock& shared();
};
