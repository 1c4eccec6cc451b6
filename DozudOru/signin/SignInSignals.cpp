/*
 * Reads the system time zone through Qt and asks the storefront for its country under a fixed time
 * limit, keeping no state of its own.
 */
#include "DozudOru/signin/SignInSignals.h"

#include "ZazorKit/session/SignInStorefront.h"
#include "platform/storefront/StorefrontCountry.h"

#include <QtCore/QTimeZone>

QString SignInSignals::timeZone()
{
    return QString::fromUtf8(QTimeZone::systemTimeZoneId());
}

QCoro::Task<std::optional<QString>> SignInSignals::storefront(Clock& clock, QPointer<QObject> caller)
{
    return SignInStorefront::countryCode(storefrontTimeout, StorefrontCountry::current, clock, std::move(caller));
}
