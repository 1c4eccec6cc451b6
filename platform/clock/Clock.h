#pragma once

#include <QCoro/QCoroTask>
#include <QtCore/QDateTime>

#include <chrono>

// The one source of time for models and engines. Waits (debounces, retries,
// polls) go through sleep() so that tests can run them instantly with a
// manual clock.
class Clock {
public:
    // Thrown from a sleep whose clock stopped before the deadline, so that the
    // sleeping coroutine ends instead of waiting for ever. Deliberately not a
    // std::exception: handlers of failures let it pass and nothing retries.
    struct Stopped {};

    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    // A reading of a clock that moves only forward, at the pace of real
    // time, from an arbitrary origin: a step of the wall clock (a time zone
    // fixed, a synchronised clock) never moves it. Durations are measured on
    // it.
    virtual std::chrono::milliseconds monotonic() const = 0;
    virtual QCoro::Task<> sleep(std::chrono::milliseconds duration) = 0;
};
