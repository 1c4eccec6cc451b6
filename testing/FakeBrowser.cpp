/*
 * Records the addresses it is asked to open, loads web ones and delivers a redirect that leaves
 * the web. Delivery comes after open() has returned, so a test must run the event loop to see it.
 */
#include "testing/FakeBrowser.h"

#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

bool FakeBrowser::open(const QUrl& url)
{
    opened.append(url);
    if (!opens)
        return false;
    if (!follows || !url.scheme().startsWith(QLatin1String("http")))
        return true;
    QNetworkRequest request(url);
    // Redirects must not be followed by Qt, so that the Location header can be read here.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* reply = network_.get(request);
    QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply] {
        reply->deleteLater();
        const QUrl target = QUrl::fromEncoded(reply->rawHeader("Location"));
        if (!target.isValid() || target.isEmpty() || target.scheme().startsWith(QLatin1String("http")))
            return;
        delivered.append(target);
        if (deliver_)
            deliver_(target);
    });
    return true;
}
