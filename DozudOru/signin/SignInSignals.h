#pragma once

#include <QCoro/QCoroTask>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <chrono>
#include <optional>

class Clock;

// The region signals that choose which sign-in providers the service
// offers: the system's time zone and the storefront's country.
namespace SignInSignals {

inline constexpr std::chrono::milliseconds storefrontTimeout{2000};

// The IANA identifier of the current system time zone, read afresh.
QString timeZone();
// The storefront's country, or none when there is none or it does not
// answer within two seconds, or `caller` went away. Never throws.
QCoro::Task<std::optional<QString>> storefront(Clock& clock, QPointer<QObject> caller);

}  // namespace SignInSignals
