#pragma once

#include "platform/async/QuitEnd.h"
#include "platform/async/SharedOutcome.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QObject>
#include <QtCore/QTimer>

#include <chrono>
#include <memory>
#include <utility>

// One-shot waits: a SharedOutcome that a coroutine co_awaits once, settled
// through the event loop by whatever ends the wait first (a message handled,
// a signal, a time-out, the sender going away).
//
//     const bool released = co_await OneShot::nextSignal(&joiner, &Joiner::released);
//     if (!guard)
//         co_return;
//
//     // In the handler of the answer; elsewhere a timer gives up on it.
//     OneShot::settleLater(answered, answer);
//     OneShot::settleAfter(answered, timeout, std::optional<QString>());
//
// A waiter resumes from a fresh stack, never inside the handler or emission
// that settled it (which may be a socket's own signal). What settles holds
// only the outcome's shared state, never its waiter: when the waiter's owner
// is gone meanwhile, the waiter still resumes once, checks its guard and
// stops. A wait still pending when the application quits is settled then
// (QuitEnd), as it would have been: with its value, its fallback, or as if
// the sender went away; so the coroutines that wait end and free their
// frames. Once the application object is gone nothing resumes any more.
//
// Use nextSignal in place of qCoro(sender, &Sender::signal), for two
// reasons. That one binds every argument of the signal, Qt's private tag
// included, which Qt 6.4 passes as a null reference (undefined behaviour on
// every private signal: QTimer::timeout, QObject::objectNameChanged, a
// model's row signals...); and its queued delivery points at an awaiter that
// may be gone by then when the signal fires twice. Here the functor takes no
// argument and runs once.
//
// Include this header from sources only: moc cannot read <concepts>, which
// the coroutine headers bring in.
struct OneShot {
    // Settles `outcome` with `value` when the event loop next runs.
    template <class T> static void settleLater(SharedOutcome<T> outcome, T value)
    {
        if (!QCoreApplication::instance())
            return;
        const QuitEnd::Id atQuit = QuitEnd::add([outcome, value]() mutable { outcome.resolve(value); });
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [outcome, value = std::move(value), atQuit]() mutable {
                QuitEnd::remove(atQuit);
                outcome.resolve(std::move(value));
            },
            Qt::QueuedConnection);
    }

    // Settles `outcome` with `fallback` after `timeout`, unless it was
    // settled before.
    template <class T>
    static void settleAfter(SharedOutcome<T> outcome, std::chrono::milliseconds timeout, T fallback)
    {
        if (!QCoreApplication::instance())
            return;
        const QuitEnd::Id atQuit = QuitEnd::add([outcome, fallback]() mutable { outcome.resolve(fallback); });
        QTimer::singleShot(timeout, QCoreApplication::instance(),
                           [outcome, fallback = std::move(fallback), atQuit]() mutable {
                               QuitEnd::remove(atQuit);
                               outcome.resolve(std::move(fallback));
                           });
    }

    // The next emission of a signal: true when the signal came, false when
    // the time ran out or the sender went away first. A negative timeout
    // waits for as long as the sender lives.
    template <class Sender, class Signal>
    static SharedOutcome<bool> nextSignal(const Sender* sender, Signal signal,
                                          std::chrono::milliseconds timeout = std::chrono::milliseconds(-1))
    {
        const auto wait = std::make_shared<SignalWait>();
        wait->fired = QObject::connect(sender, signal, sender, [wait] { wait->settle(true); });
        wait->gone = QObject::connect(sender, &QObject::destroyed, QCoreApplication::instance(),
                                      [wait] { wait->settle(false); });
        if (timeout.count() >= 0)
            QTimer::singleShot(timeout, sender, [wait] { wait->settle(false); });
        wait->atQuit = QuitEnd::add([wait] { wait->settle(false); });
        return wait->outcome;
    }

private:
    // One signal wait's connections; settling drops them, whichever came
    // first.
    struct SignalWait {
        SharedOutcome<bool> outcome;
        QMetaObject::Connection fired;
        QMetaObject::Connection gone;
        QuitEnd::Id atQuit = 0;
        bool settled = false;

        void settle(bool value)
        {
            if (settled)
                return;
            settled = true;
            QuitEnd::remove(std::exchange(atQuit, 0));
            QObject::disconnect(fired);
            QObject::disconnect(gone);
            // The handles are let go, so that nothing keeps this wait alive.
            fired = {};
            gone = {};
            settleLater(outcome, value);
        }
    };
};
