#pragma once

#include <QCoro/QCoroTask>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QUrl>

#include <chrono>
#include <optional>

class Clock;
class WebAuthenticationSession;

// One provider sign-in (or link) in the user's browser, as the sign-in
// buttons and the sign-in methods settings run it: the browser opens the
// start address as it is, and the flow waits for the service's callback
// until the user cancels in the application or ten minutes pass without one
// (a browser that was closed never comes back on its own). The start carries
// no "state": the code of a callback made up elsewhere cannot be exchanged
// without this flow's PKCE verifier, which never leaves the program.
class BrowserSignIn : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::minutes timeout{10};

    enum class Ending {
        // The service's callback address came back.
        callback,
        // The user cancelled here, or a newer flow took the browser.
        cancelled,
        // No callback within the time-out.
        timedOut,
        // The browser could not be opened.
        notOpened,
    };
    struct Result {
        Ending ending = Ending::cancelled;
        std::optional<QUrl> callback;
    };

    BrowserSignIn(WebAuthenticationSession& browser, Clock& clock, QObject* parent = nullptr);
    ~BrowserSignIn() override;

    // Opens `start` and waits for its callback on `callbackScheme`.
    QCoro::Task<Result> run(QUrl start, QString callbackScheme);
    // The in-application Cancel of a waiting flow.
    void cancel();
    bool isWaiting() const { return waiting_; }

Q_SIGNALS:
    void waitingChanged(bool waiting);

private:
    static QCoro::Task<> expire(QPointer<BrowserSignIn> self, quint64 flow);
    void setWaiting(bool waiting);

    // Whoever made the session may destroy it before this flow ends; a gone
    // session is never called.
    QPointer<WebAuthenticationSession> browser_;
    Clock& clock_;
    quint64 flow_ = 0;
    quint64 endedBy_ = 0;
    Ending ending_ = Ending::cancelled;
    bool waiting_ = false;
};
