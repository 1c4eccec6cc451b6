#pragma once

#include <QtCore/QUrl>

#include <functional>

// Addresses the booking screens hand to the desktop: meeting links, the
// Google consent page and the messenger bot's link. Only secure web
// addresses go out (plain http only while the service runs on this
// computer), and for the messenger its own "tg" scheme as well. A meeting
// link is any web address with a host, plain http included: the host types
// it, and the browser takes an http page as it takes an https one. Other
// schemes (files, other programs' handlers) never go to the desktop from
// an address the service hands over.
namespace BookingLinks {

enum class Kind { web, messenger, meeting };

bool mayOpen(const QUrl& url, const QUrl& serviceBase, Kind kind = Kind::web);

// Opens an address that mayOpen allows; false when refused or when the
// desktop did not take it.
bool open(const QUrl& url, const QUrl& serviceBase, Kind kind = Kind::web);

// Where open hands allowed addresses (the desktop by default); tests
// record them instead.
using Opener = std::function<bool(const QUrl&)>;
void setOpener(Opener opener);

}  // namespace BookingLinks
