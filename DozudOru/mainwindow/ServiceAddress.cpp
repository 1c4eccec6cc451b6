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

bool mayOpen(const QUrl& url, const QUrl& base)
{
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QStringLiteral("https"))
        return true;
    if (scheme != QStringLiteral("http"))
        return false;
    return base.scheme().toLower() == QStringLiteral("http") && isLoopback(base) && isLoopback(url);
}

}  // namespace ServiceAddress
