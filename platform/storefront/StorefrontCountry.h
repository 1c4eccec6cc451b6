#pragma once

#include <QCoro/QCoroTask>

#include <QtCore/QString>

#include <optional>

// The country code of the user's application-store storefront, which picks
// the sign-in providers offered by region.
namespace StorefrontCountry {

// None where the platform has no storefront to ask (Linux): at once.
QCoro::Task<std::optional<QString>> current();

}  // namespace StorefrontCountry
