/*
 * Races a lookup, a timer and the caller's destruction for one shared outcome. countryCode starts
 * the first two as detached coroutines, each holding its own copy of the outcome, and waits for
 * whichever settles it.
 */
#include "ZazorKit/session/SignInStorefront.h"

#include "platform/async/SharedOutcome.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>

namespace sign_in_storefront {

using Resolution = SharedOutcome<std::optional<QString>>;

// The lookup is taken by value so that the function object, with anything it captured, stays alive
// in this coroutine while its task is suspended.
QCoro::Task<> runLookup(Resolution resolution, SignInStorefront::Lookup lookup)
{
    std::optional<QString> value;
    try {
        value = co_await lookup();
    } catch (...) {
        // A failing storefront is no storefront.
    }
    resolution.resolve(std::move(value));
}

// The clock is held by reference and must outlive the sleep, which runs on even after the lookup
// has won.
QCoro::Task<> runTimer(Resolution resolution, Clock& clock, std::chrono::milliseconds timeout)
{
    co_await clock.sleep(timeout);
    resolution.resolve(std::nullopt);
}

}  // namespace sign_in_storefront

QCoro::Task<std::optional<QString>> SignInStorefront::countryCode(std::chrono::milliseconds timeout, Lookup lookup,
                                                                  Clock& clock, QPointer<QObject> caller)
{
    if (!caller)
        co_return std::nullopt;
    sign_in_storefront::Resolution resolution;
    // Resolved from the event loop rather than inside the caller's destruction.
    const QMetaObject::Connection cancelled = QObject::connect(caller.data(), &QObject::destroyed, [resolution] {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [resolution]() mutable { resolution.resolve(std::nullopt); },
            Qt::QueuedConnection);
    });
    sign_in_storefront::runLookup(resolution, std::move(lookup));
    // A lookup that has answered at once needs no timer.
    if (!resolution.isSettled())
        sign_in_storefront::runTimer(resolution, clock, timeout);
    std::optional<QString> value = co_await resolution;
    // Without this, destroying the caller later would still queue a resolve for a finished race.
    QObject::disconnect(cancelled);
    co_return value;
}
