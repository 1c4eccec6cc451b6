#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QUrl>

// What the games page's web view may do, decided by the program and carried
// out by the web view's module.
namespace GamesNavigation {

// Where a navigation of the page goes: its main frame, an embedded frame,
// or a new window that a link or a script asked for.
enum class Frame { main, sub, newWindow };
enum class Decision { load, openInBrowser, refuse };

// Only web addresses (http, https) load, and nothing else leaves the page:
// an address of another scheme (mailto, magnet, the program's own) is
// refused wherever it is asked for, as it would start another program or
// one of this program's own actions. The page stays on the origin it was
// opened on (`page`, the prepared address: its scheme, host and port): its
// addresses load in it, and an embedded frame shows any web address. Any
// other web address of the page itself or of a new window goes to the
// desktop's browser. The engine's own empty documents (about:blank,
// about:srcdoc) load, as frames begin with them.
Decision decide(const QUrl& url, const QUrl& page, Frame frame);

// Whether `url` is on the origin of `page`: the same scheme, host and port
// (a scheme's default port counts as given).
bool sameOrigin(const QUrl& url, const QUrl& page);

// Whether a cookie of the page's web store is one of the service's sign-in
// cookies that an earlier visit left, removed before a page is prepared so
// that the new hand-over alone decides who is signed in: one of the three
// names, on exactly the service's host (a domain cookie, with its leading
// dot, is not the service's sign-in and stays).
bool isSignInCookie(const QUrl& base, const QString& domain, const QByteArray& name);

}  // namespace GamesNavigation
