#pragma once

#include <QCoro/QCoroTask>
#include <QtCore/QDateTime>

#include <chrono>

// The one source of time for models and engines. Waits (debounces, retries,
// polls) go through sleep() so that tests can run them instantly with a
// manual clock.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    virtual QCoro::Task<> sleep(std::chrono::milliseconds duration) = 0;
};
