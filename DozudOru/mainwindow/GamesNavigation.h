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

// The page stays on the host it was opened on (`pageHost`, the prepared
// address's): addresses there, and addresses without a host, load in it,
// and so does whatever an embedded frame shows. Any other address of the
// page itself or of a new window goes to the desktop's browser when it is
// a web address and nowhere otherwise (a page must not start another
// program through a scheme of its own).
Decision decide(const QUrl& url, const QString& pageHost, Frame frame);

// Whether a cookie of the page's web store is one of the service's sign-in
// cookies that an earlier visit left, removed before a page is prepared so
// that the new hand-over alone decides who is signed in: one of the three
// names, on exactly the service's host (a domain cookie, with its leading
// dot, is not the service's sign-in and stays).
bool isSignInCookie(const QUrl& base, const QString& domain, const QByteArray& name);

}  // namespace GamesNavigation
