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
// scheme. Only a flow that is waiting takes a callback, it takes one, and
// only one that carries the flow's own "state" value back: an address made
// up elsewhere (a link on a web page, a second start of the program) cannot
// finish somebody's sign-in. Other addresses of the scheme stay links for
// the application. One flow at a time, on the main thread.
class WebAuthenticationSession : public QObject {
    Q_OBJECT
public:
    explicit WebAuthenticationSession(UrlOpener& opener, QObject* parent = nullptr);
    ~WebAuthenticationSession() override;

    // The callback address; none when the browser could not be opened, the
    // flow was cancelled, or a new flow took its place. `state` is the value
    // the start address carries and the callback must bring back (not empty).
    QCoro::Task<std::optional<QUrl>> start(QUrl url, QString callbackScheme, QString state);

    // An address that arrived through the URL scheme. True when the waiting
    // flow took it as its callback: an address of its scheme with the flow's
    // "state" that carries "code", "linked" or "error".
    bool offer(const QUrl& url);

    // Ends the waiting flow with none.
    void cancel();
    bool isWaiting() const { return waiting_ != nullptr; }

private:
    struct Flow;

    UrlOpener& opener_;
    std::shared_ptr<Flow> waiting_;
};
