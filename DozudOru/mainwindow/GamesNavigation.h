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

// Where a navigation of the page to `url` goes; `page` is the prepared
// address the page was opened on. The page stays on the service's host: an
// address of that host loads in it whatever its scheme (http, https) and
// port, and an embedded frame shows any web address. Any other web address
// of the page itself or of a new window goes to the desktop's browser.
// Documents the engine makes without a host load in either frame: its
// empty ones (about:blank, about:srcdoc, with which frames begin) and the
// ones a game builds of its own data (data:, blob:). Everything else is
// refused wherever it is asked for, each for its reason at the code.
Decision decide(const QUrl& url, const QUrl& page, Frame frame);

// Whether `url` is a web address on the host of `page`: the host alone
// decides, not the scheme or the port.
bool sameHost(const QUrl& url, const QUrl& page);

// Whether a cookie of the page's web store is one of the service's sign-in
// cookies that an earlier visit left, removed before a page is prepared so
// that the new hand-over alone decides who is signed in: one of the three
// names, on exactly the service's host (a domain cookie, with its leading
// dot, is not the service's sign-in and stays).
bool isSignInCookie(const QUrl& base, const QString& domain, const QByteArray& name);

}  // namespace GamesNavigation
