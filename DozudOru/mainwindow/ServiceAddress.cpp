#include "DozudOru/mainwindow/ServiceAddress.h"

#include <QtNetwork/QHostAddress>

namespace ServiceAddress {

bool isLoopback(const QUrl& url)
{
    const QString host = url.host();
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

bool mayOpen(const QUrl& url, const QUrl& base, Use use)
{
    if (!url.isValid() || url.isRelative())
        return false;
    const QString scheme = url.scheme().toLower();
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
    return url.isValid() && url.scheme() == QStringLiteral("https") && !url.host().isEmpty()
           && url.host().compare(host, Qt::CaseInsensitive) == 0 && url.userName().isEmpty()
           && url.password().isEmpty() && url.port() == -1;
}

}  // namespace ServiceAddress
