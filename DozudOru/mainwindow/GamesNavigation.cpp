#include "DozudOru/mainwindow/GamesNavigation.h"

#include "DozudOru/mainwindow/ServiceAddress.h"

#include <algorithm>
#include <iterator>

namespace GamesNavigation {

namespace {

int defaultPort(const QString& scheme)
{
    return scheme == QLatin1String("https") ? 443 : 80;
}

bool isEmptyDocument(const QUrl& url)
{
    return url.scheme() == QLatin1String("about")
        && (url.path() == QLatin1String("blank") || url.path() == QLatin1String("srcdoc"));
}

}  // namespace

bool sameOrigin(const QUrl& url, const QUrl& page)
{
    if (!ServiceAddress::isWeb(url) || !ServiceAddress::isWeb(page) || url.scheme() != page.scheme())
        return false;
    const int port = defaultPort(url.scheme());
    return url.host().compare(page.host(), Qt::CaseInsensitive) == 0 && url.port(port) == page.port(port);
}

Decision decide(const QUrl& url, const QUrl& page, Frame frame)
{
    if (url.isEmpty() || isEmptyDocument(url))
        return Decision::load;
    if (!ServiceAddress::isWeb(url))
        return Decision::refuse;
    if (frame == Frame::sub || sameOrigin(url, page))
        return Decision::load;
    return Decision::openInBrowser;
}

bool isSignInCookie(const QUrl& base, const QString& domain, const QByteArray& name)
{
    static const QByteArray names[] = {"accessToken", "refreshToken", "tokenExpiresIn"};
    const QString host = base.host();
    if (host.isEmpty() || domain.compare(host, Qt::CaseInsensitive) != 0)
        return false;
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

}  // namespace GamesNavigation
