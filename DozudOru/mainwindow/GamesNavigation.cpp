#include "DozudOru/mainwindow/GamesNavigation.h"

#include <algorithm>
#include <iterator>

namespace GamesNavigation {

Decision decide(const QUrl& url, const QString& pageHost, Frame frame)
{
    if (url.isEmpty() || url.host().isEmpty())
        return Decision::load;
    if (!pageHost.isEmpty() && url.host() == pageHost)
        return Decision::load;
    if (frame == Frame::sub)
        return Decision::load;
    const QString scheme = url.scheme();
    const bool web = scheme == QLatin1String("https") || scheme == QLatin1String("http");
    return web ? Decision::openInBrowser : Decision::refuse;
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
