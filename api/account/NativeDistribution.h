#pragma once

#include <QtCore/QString>

#include <optional>

// Facts about the installed build, from its build settings (on Linux the
// counterparts of the bundle's keys): the URL scheme of links and sign-in
// callbacks, and the published identifier reported to the service.
namespace NativeDistribution {

// "zazor-direct" when the build's scheme setting is exactly that, else "zazor".
QString callbackScheme();
// The build's identifier as set (ZAZOR_BUNDLE_ID, "app.zazor.client" by default).
std::optional<QString> bundleIdentifier();
// The identifier when it is one of the two published ones, else none.
std::optional<QString> appleBundleId();

}  // namespace NativeDistribution
