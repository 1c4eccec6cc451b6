#pragma once

#include "platform/urls/UrlOpener.h"

#include <QCoro/QCoroTask>

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <memory>
#include <optional>

// Sign-in through the user's browser: opens the start address and waits for
// the address that the service sends back through the application's URL
// scheme. Only a flow that is waiting takes a callback, and it takes one:
// the first address of its scheme with "code", "linked" or "error" and no
// "state" (the start sends none, so an address with one answers somebody
// else's start). A code made up elsewhere (a link on a web page, a second
// start of the program) finishes nothing: it cannot be exchanged without the
// flow's PKCE verifier. Other addresses of the scheme stay links for the
// application. One flow at a time, on the main thread.
class WebAuthenticationSession : public QObject {
    Q_OBJECT
public:
    explicit WebAuthenticationSession(UrlOpener& opener, QObject* parent = nullptr);
    ~WebAuthenticationSession() override;

    // The callback address; none when the browser could not be opened, the
    // flow was cancelled, or a new flow took its place.
    QCoro::Task<std::optional<QUrl>> start(QUrl url, QString callbackScheme);

    // An address that arrived through the URL scheme. True when the waiting
    // flow took it as its callback (see above).
    bool offer(const QUrl& url);

    // Ends the waiting flow with none.
    void cancel();
    bool isWaiting() const { return waiting_ != nullptr; }

private:
    struct Flow;

    UrlOpener& opener_;
    std::shared_ptr<Flow> waiting_;
};
