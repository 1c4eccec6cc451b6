#pragma once

#include "platform/async/SharedOutcome.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>

#include <chrono>
#include <utility>

// Settling a SharedOutcome through the event loop, for one-shot waits on
// messages and answers. A waiter resumes from a fresh stack, never inside the
// handler that settled it (which may be a socket's own signal), and a timer
// gives up on an answer that never comes. Both hold only the outcome's shared
// state, never its waiter: when the waiter's owner is gone meanwhile, the
// waiter still resumes once, checks its guard and stops. Once the
// application object is gone nothing resumes any more.

// Settles `outcome` with `value` when the event loop next runs.
template <class T> void resolveLater(SharedOutcome<T> outcome, T value)
{
    if (!QCoreApplication::instance())
        return;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [outcome, value = std::move(value)]() mutable { outcome.resolve(std::move(value)); }, Qt::QueuedConnection);
}

// Settles `outcome` with `fallback` after `timeout`, unless it was settled
// before.
template <class T> void resolveAfter(SharedOutcome<T> outcome, std::chrono::milliseconds timeout, T fallback)
{
    if (!QCoreApplication::instance())
        return;
    QTimer::singleShot(timeout, QCoreApplication::instance(),
                       [outcome, fallback = std::move(fallback)]() mutable { outcome.resolve(std::move(fallback)); });
}
