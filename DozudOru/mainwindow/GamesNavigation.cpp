#include "DozudOru/mainwindow/GamesNavigation.h"

#include "DozudOru/mainwindow/ServiceAddress.h"

#include <algorithm>
#include <iterator>

namespace GamesNavigation {

namespace {

// A document the web engine makes itself, without a host.
bool isEngineDocument(const QUrl& url)
{
    const QString scheme = url.scheme();
    if (scheme == QLatin1String("about"))
        return url.path() == QLatin1String("blank") || url.path() == QLatin1String("srcdoc");
    return scheme == QLatin1String("data") || scheme == QLatin1String("blob");
}

}  // namespace

bool sameHost(const QUrl& url, const QUrl& page)
{
    return ServiceAddress::isWeb(url) && ServiceAddress::isWeb(page)
        && url.host().compare(page.host(), Qt::CaseInsensitive) == 0;
}

Decision decide(const QUrl& url, const QUrl& page, Frame frame)
{
    if (url.isEmpty())
        return Decision::load;
    if (isEngineDocument(url)) {
        // Asked for as a new window it has nowhere to go: the browser cannot
        // open it (a blob: lives only in this page, and browsers refuse a
        // data: address handed to them), and shown in place of the game it
        // would end the game for a page meant to open beside it.
        return frame == Frame::newWindow ? Decision::refuse : Decision::load;
    }
    // file: would show the user's own files to a page from the network, and
    // javascript: would run a script written into an address, which may
    // come from anyone's text on the page: both are outside input the page
    // has no need of. Any other scheme (mailto, magnet, the program's own)
    // would start another program, or one of this program's own actions,
    // at a page's bidding.
    if (!ServiceAddress::isWeb(url))
        return Decision::refuse;
    if (frame == Frame::sub || sameHost(url, page))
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
