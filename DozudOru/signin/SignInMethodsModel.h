#pragma once

#include "api/records/LinkedProviders.h"

#include <QCoro/QCoroTask>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>

#include <optional>

class BrowserSignIn;
class Clock;
class Session;
class WebAuthenticationSession;

// The sign-in methods of the signed-in account: the providers linked to
// it, those the service allows to link, a link through the browser (with a
// one-time ticket) and an unlink, one at a time. Signing in with an e-mail
// code always stays possible.
class SignInMethodsModel : public QObject {
    Q_OBJECT
public:
    SignInMethodsModel(Session& session, WebAuthenticationSession& browser, Clock& clock, QObject* parent = nullptr);
    ~SignInMethodsModel() override;

    const std::optional<LinkedProviders>& linked() const { return linked_; }
    bool isBusy() const { return busy_; }
    bool isWaiting() const;
    const std::optional<QString>& error() const { return error_; }
    // Hidden only when the answer has nothing linked and nothing to link.
    bool isShown() const;
    // The providers the service allows that are not linked yet, in its order.
    QStringList linkable() const;

    QCoro::Task<> load();
    QCoro::Task<> unlink(QString provider);
    QCoro::Task<> link(QString provider);
    void cancel();

Q_SIGNALS:
    void changed();

private:
    void begin();
    void end();

    QPointer<Session> session_;
    Clock& clock_;
    BrowserSignIn* browser_;
    std::optional<LinkedProviders> linked_;
    bool busy_ = false;
    std::optional<QString> error_;
};
