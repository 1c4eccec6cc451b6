#pragma once

#include "platform/clock/Clock.h"

#include <QCoro/QCoroTask>

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <chrono>
#include <functional>
#include <optional>

// The storefront's country for the sign-in screen, asked in a race against a
// timer so that the screen always gets an answer promptly: the first of the
// lookup and the timeout wins and the other's outcome is ignored.
class SignInStorefront {
public:
    using Lookup = std::function<QCoro::Task<std::optional<QString>>()>;

    SignInStorefront() = delete;

    // The lookup's country code as it gives it; none when it gives none,
    // fails, or does not answer within `timeout`. `caller` stands for the
    // waiting screen: once it is destroyed the call gives none, and a call
    // whose caller is already gone gives none without starting the lookup.
    // Runs on the main thread; never throws.
    static QCoro::Task<std::optional<QString>> countryCode(std::chrono::milliseconds timeout, Lookup lookup,
                                                           Clock& clock, QPointer<QObject> caller);
};
