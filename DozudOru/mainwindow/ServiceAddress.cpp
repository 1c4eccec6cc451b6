/*
 * Decides from the parsed parts of an address alone, without any name lookup, whether it may be
 * opened. mayOpen() refuses unless a rule accepts, and leans on isLoopback() for plain http;
 * isWeb() and isMessengerLink() are separate checks.
 */
#include "DozudOru/mainwindow/ServiceAddress.h"

#include <arpa/inet.h>

#include <cstring>

namespace service_address {

// 127.0.0.0/8, ::1 and 127/8 mapped into IPv6: the forms QUrl leaves a
// numeric host in.
bool isLoopbackNumber(const QString& host)
{
    const QByteArray text = host.toLatin1();
    in_addr four{};
    if (inet_pton(AF_INET, text.constData(), &four) == 1)
        return (ntohl(four.s_addr) >> 24) == 127;
    in6_addr six{};
    if (inet_pton(AF_INET6, text.constData(), &six) != 1)
        return false;
    if (IN6_IS_ADDR_LOOPBACK(&six))
        return true;
    return IN6_IS_ADDR_V4MAPPED(&six) && six.s6_addr[12] == 127;
}

}  // namespace service_address

namespace ServiceAddress {

bool isLoopback(const QUrl& url)
{
    const QString host = url.host();
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    return service_address::isLoopbackNumber(host);
}

bool isWeb(const QUrl& url)
{
    const QString scheme = url.scheme();
    return (scheme == QLatin1String("https") || scheme == QLatin1String("http")) && !url.host().isEmpty();
}

bool mayOpen(const QUrl& url, const QUrl& base, Use use)
{
    if (!url.isValid() || url.isRelative())
        return false;
    const QString scheme = url.scheme().toLower();
    // Mail addresses are handled before the host check, because they hold their address in the
    // path and have no host.
    if (scheme == QStringLiteral("mailto"))
        return use == Use::messageText && url.host().isEmpty() && url.path().contains(QLatin1Char('@'));
    if (url.host().isEmpty())
        return false;
    if (scheme == QStringLiteral("https"))
        return true;
    if (scheme != QStringLiteral("http"))
        return false;
    return base.scheme().toLower() == QStringLiteral("http") && isLoopback(base) && isLoopback(url);
}

bool isMessengerLink(const QUrl& url, const QString& host)
{
    // An empty host is refused separately, or it would equal an empty `host` argument. Port -1
    // means none was written, so even an explicit 443 is refused.
    return url.isValid() && url.scheme() == QStringLiteral("https") && !url.host().isEmpty()
           && url.host().compare(host, Qt::CaseInsensitive) == 0 && url.userName().isEmpty()
           && url.password().isEmpty() && url.port() == -1;
}

}  // namespace ServiceAddress
