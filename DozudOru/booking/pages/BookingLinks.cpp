/*
 * Checks an address against the rules for its kind and passes it to a replaceable opener function.
 */
#include "DozudOru/booking/pages/BookingLinks.h"

#include "DozudOru/mainwindow/ServiceAddress.h"

#include <QtGui/QDesktopServices>

namespace booking_links {

BookingLinks::Opener& opener()
{
    // Returned by reference, so setOpener replaces the very function that open calls.
    static BookingLinks::Opener value = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    return value;
}

}  // namespace booking_links

namespace BookingLinks {

bool mayOpen(const QUrl& url, const QUrl& serviceBase, Kind kind)
{
    // Other messenger addresses, such as an https link, fall through to the general check below.
    if (kind == Kind::messenger && url.isValid() && url.scheme().compare(QStringLiteral("tg"), Qt::CaseInsensitive) == 0)
        return true;
    if (kind == Kind::meeting)
        return url.isValid() && ServiceAddress::isWeb(url);
    return ServiceAddress::mayOpen(url, serviceBase);
}

bool open(const QUrl& url, const QUrl& serviceBase, Kind kind)
{
    // The opener is not called for a refused address.
    return mayOpen(url, serviceBase, kind) && booking_links::opener()(url);
}

void setOpener(Opener opener)
{
    booking_links::opener() = std::move(opener);
}

}  // namespace BookingLinks
