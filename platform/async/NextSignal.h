#pragma once

#include "platform/async/SharedOutcome.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QObject>
#include <QtCore/QTimer>

#include <chrono>
#include <memory>

// The next emission of a signal as an outcome to co_await: true when the
// signal came, false when the time ran out or the sender went away first.
//
//     const bool released = co_await nextSignal(&joiner, &Joiner::released);
//     if (!guard)
//         co_return;
//
// Use it in place of qCoro(sender, &Sender::signal), for two reasons. That
// one binds every argument of the signal, Qt's private tag included, which
// Qt 6.4 passes as a null reference (undefined behaviour on every private
// signal: QTimer::timeout, QObject::objectNameChanged, a model's row
// signals...); and its queued delivery points at an awaiter that may be gone
// by then when the signal fires twice. Here the functor takes no argument,
// runs once, and holds only the outcome's shared state; the waiter resumes
// from the event loop, never inside the sender's emission, and checks its
// own guard then.
namespace next_signal {

// One wait's connections; settling drops them, whichever came first.
struct Wait {
    SharedOutcome<bool> outcome;
    QMetaObject::Connection fired;
    QMetaObject::Connection gone;
    bool settled = false;

    void settle(bool value)
    {
        if (settled)
            return;
        settled = true;
        QObject::disconnect(fired);
        QObject::disconnect(gone);
        // The handles are let go, so that nothing keeps this wait alive.
        fired = {};
        gone = {};
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [outcome = outcome, value]() mutable { outcome.resolve(value); },
            Qt::QueuedConnection);
    }
};

}  // namespace next_signal

// A negative timeout waits for as long as the sender lives.
template <class Sender, class Signal>
SharedOutcome<bool> nextSignal(const Sender* sender, Signal signal,
                               std::chrono::milliseconds timeout = std::chrono::milliseconds(-1))
{
    const auto wait = std::make_shared<next_signal::Wait>();
    wait->fired = QObject::connect(sender, signal, sender, [wait] { wait->settle(true); });
    wait->gone = QObject::connect(sender, &QObject::destroyed, QCoreApplication::instance(),
                                  [wait] { wait->settle(false); });
    if (timeout.count() >= 0)
        QTimer::singleShot(timeout, sender, [wait] { wait->settle(false); });
    return wait->outcome;
}
