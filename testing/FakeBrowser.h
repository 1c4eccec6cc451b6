#pragma once

#include "platform/urls/UrlOpener.h"

#include <QtCore/QList>
#include <QtCore/QUrl>
#include <QtNetwork/QNetworkAccessManager>

#include <functional>

// Stands in for the user's browser in tests: it loads each address it is
// given and, when the page redirects to an address that is not a web
// address, hands that one to `deliver`, as the desktop starts the program
// with it. It never opens a real browser.
class FakeBrowser final : public UrlOpener {
public:
    using Deliver = std::function<void(const QUrl& url)>;

    explicit FakeBrowser(Deliver deliver = {}) : deliver_(std::move(deliver)) {}

    // False: the "browser" refuses to open anything.
    bool opens = true;
    // Only records the address, follows nothing (a user who never comes back).
    bool follows = true;
    QList<QUrl> opened;
    QList<QUrl> delivered;

    void setDeliver(Deliver deliver) { deliver_ = std::move(deliver); }
    bool open(const QUrl& url) override;

private:
    Deliver deliver_;
    QNetworkAccessManager network_;
};
