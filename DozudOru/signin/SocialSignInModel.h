#pragma once

#include "DozudOru/app/ScenePhase.h"
#include "ZazorKit/session/Session.h"

#include <QCoro/QCoroTask>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>

#include <functional>

class BrowserSignIn;
class Clock;
class WebAuthenticationSession;

// The "Continue with …" block of the sign-in screen: which providers the
// service offers here (by time zone and storefront), reloaded after the
// program comes back from the background, and one provider sign-in at a
// time in the browser, whose finished step or ready-to-show failure goes to
// the host.
class SocialSignInModel : public QObject {
    Q_OBJECT
public:
    using OnStep = std::function<void(const Session::SignInStep& step)>;
    using OnError = std::function<void(const QString& text)>;

    SocialSignInModel(Session& session, WebAuthenticationSession& browser, Clock& clock, OnStep onStep,
                      OnError onError, QObject* parent = nullptr);
    ~SocialSignInModel() override;

    const QStringList& providers() const { return providers_; }
    bool isBusy() const { return busy_; }
    bool isLoading() const { return loading_; }
    bool loadFailed() const { return loadFailed_; }
    // The browser is open and the flow waits for it.
    bool isWaiting() const;

    // A new load; an older one still running is dropped.
    QCoro::Task<> load();
    void retry();
    // The program's phase changed: back in front after being in the
    // background, it reloads unless a flow runs.
    void scenePhaseChanged(ScenePhase::Phase phase);

    // A provider sign-in; nothing while another runs.
    QCoro::Task<> signIn(QString provider);
    // Ends a flow waiting for the browser, with no message.
    void cancel();

Q_SIGNALS:
    void changed();

private:
    void setBusy(bool busy);
    QCoro::Task<> exchange(QString code, QString verifier);

    QPointer<Session> session_;
    Clock& clock_;
    BrowserSignIn* browser_;
    OnStep onStep_;
    OnError onError_;
    QStringList providers_;
    bool busy_ = false;
    bool loading_ = true;
    bool loadFailed_ = false;
    bool wasBackgrounded_ = false;
    quint64 loads_ = 0;
};
