#pragma once

#include <QtCore/QUrl>

// Which addresses that come from the service the application opens, in the
// browser or in a view of its own: secure web addresses only. Plain http is
// accepted only while the application talks to a service on this computer
// (the local development service), and then only for this computer's
// addresses. Anything else (other schemes, relative or malformed
// addresses) is refused.
namespace ServiceAddress {

// Where an address was found: a use adds the schemes its feature needs to
// the web addresses above (a message's text may also hold mail addresses).
enum class Use { web, messageText };

bool isLoopback(const QUrl& url);
// A web address (http or https) with a host, wherever it came from.
bool isWeb(const QUrl& url);
// `base`: the service's base address the application runs against.
bool mayOpen(const QUrl& url, const QUrl& base, Use use = Use::web);
// A messenger link the service handed out: https, exactly on `host`, with
// no user name and no port.
bool isMessengerLink(const QUrl& url, const QString& host);

}  // namespace ServiceAddress
