#pragma once

#include "api/schema/Schemas/CalendarFeedTarget.h"

#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <exception>

// The addresses at which outside calendar services add a subscription to the
// user's calendar feed, and the texts of the settings' failures.
namespace CalendarFeedLinks {

// The two web calendar services' hosts ("calendar.feed.googleHost" and
// "calendar.feed.outlookHost" in the user defaults).
struct Hosts {
    QString google;
    QString outlook;
};
Hosts hosts();

// The feed address with "http://" or "https://" replaced by "webcal://".
QString webcal(const QString& address);
// Every character but A-Z a-z 0-9 - _ . ~ as percent escapes of its UTF-8 bytes.
QString percentEncoded(const QString& text);
// apple: the webcal address; google: its render page with `cid`; outlook:
// its add-from-web page with `url` (the address as given) and `name`. The
// link target has none; an address that does not parse is left out.
QMap<Components::Schemas::CalendarFeedTarget, QUrl> destinations(const QString& address, const Hosts& hosts);

// Whether the settings may hand the address to the desktop: https and webcal
// always, http only for this computer while the application talks to a
// service on it.
bool mayOpen(const QUrl& url);

// "calendar.settings.<domain>.errors.<code>" of a service error when the
// catalogue has it, else "calendar.settings.<domain>.errors.failed".
QString errorText(const QString& domain, const std::exception& error);

}  // namespace CalendarFeedLinks
