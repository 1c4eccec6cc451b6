#pragma once

#include <QtCore/QString>
#include <QtCore/QVariant>

#include <optional>

// How this build of the application is distributed, as far as sign-in and
// links care.
namespace NativeDistribution {

// The application's own URL scheme for links and sign-in callbacks:
// "zazor-direct" when the application's "ZazorURLScheme" setting (a property
// of the application object, set by the build) holds exactly that text,
// otherwise "zazor".
QString callbackScheme();

// The rule above for a given value of that setting.
QString callbackScheme(const QVariant& configured);

// The application's identifier reported to the service: the application's
// "CFBundleIdentifier" setting when it is "app.zazor.client" or
// "app.zazor.client.direct"; none otherwise.
std::optional<QString> appleBundleId();

}  // namespace NativeDistribution
