#include "api/account/NativeDistribution.h"

#ifndef ZAZOR_URL_SCHEME
#define ZAZOR_URL_SCHEME ""
#endif
#ifndef ZAZOR_BUNDLE_ID
#define ZAZOR_BUNDLE_ID "app.zazor.client"
#endif

namespace NativeDistribution {

QString callbackScheme()
{
    return QStringLiteral(ZAZOR_URL_SCHEME) == QLatin1String("zazor-direct") ? QStringLiteral("zazor-direct")
                                                                               : QStringLiteral("zazor");
}

std::optional<QString> bundleIdentifier()
{
    const QString identifier = QStringLiteral(ZAZOR_BUNDLE_ID);
    if (identifier.isEmpty())
        return std::nullopt;
    return identifier;
}

std::optional<QString> appleBundleId()
{
    const std::optional<QString> identifier = bundleIdentifier();
    if (identifier == QLatin1String("app.zazor.client") || identifier == QLatin1String("app.zazor.client.direct"))
        return identifier;
    return std::nullopt;
}

}  // namespace NativeDistribution
