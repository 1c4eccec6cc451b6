/*
 * Resolves a reference against a base URL and returns the result only while scheme, host and port
 * stay those of the base; serviceAddress does this for the configured base URL.
 */
#include "api/client/ZazorClient.h"

namespace zazor_client_addresses {

int portOf(const QUrl& url)
{
    const QString scheme = url.scheme();
    // An explicit port wins over the default, so https without a port and https with :443 both
    // give 443.
    return url.port(scheme == QLatin1String("https") ? 443 : scheme == QLatin1String("http") ? 80 : -1);
}

}  // namespace zazor_client_addresses

std::optional<QUrl> ZazorClient::serviceAddress(const QString& reference) const
{
    return addressOnOrigin(config_.baseURL, reference);
}

std::optional<QUrl> ZazorClient::addressOnOrigin(const QUrl& base, const QString& reference)
{
    const QUrl relative(reference, QUrl::StrictMode);
    // An empty reference counts as invalid in QUrl and gives nullopt.
    if (!relative.isValid() || !base.isValid() || base.isRelative())
        return std::nullopt;
    // A reference like //other/x brings its own host, so the origin can only be compared after
    // resolving.
    const QUrl address = base.resolved(relative);
    // QUrl keeps scheme and host in lower case, so equal texts are equal origins.
    if (!address.isValid() || address.scheme() != base.scheme() || address.host() != base.host()
        || zazor_client_addresses::portOf(address) != zazor_client_addresses::portOf(base)
        || !address.userInfo().isEmpty())
        return std::nullopt;
    return address;
}
