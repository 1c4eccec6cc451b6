#pragma once

#include "DozudOru/signin/SignInRules.h"
#include "ZazorKit/session/LoginCodeDelivery.h"
#include "ZazorKit/session/Session.h"
#include "api/records/LoginCodeVia.h"

#include <QCoro/QCoroTask>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSettings>

#include <optional>

class Clock;

// The state of the sign-in screen: the address, the code and the second
// factor as typed, where the person is in the flow, when another code may
// be asked for, the one request that may run, and the error line. It drives
// the shared session and changes nothing of its own visibility: a finished
// sign-in or the guest workspace changes the session, and the root replaces
// the screen.
class SignInModel : public QObject {
    Q_OBJECT
public:
    using Stage = SignInRules::Stage;
    enum class Field { email, code, mfa };

    SignInModel(Session& session, Clock& clock, QSettings& defaults, bool allowLocalStart, QObject* parent = nullptr);

    Session& session() const { return *session_; }
    Clock& clock() const { return clock_; }
    bool allowLocalStart() const { return allowLocalStart_; }

    Stage stage() const { return stage_; }
    const QString& email() const { return email_; }
    const QString& code() const { return code_; }
    const QString& mfaCode() const { return mfaCode_; }
    const LoginCodeDelivery& delivery() const { return delivery_; }
    bool isBusy() const { return busy_; }
    const std::optional<QString>& error() const { return error_; }

    void setEmail(const QString& email);
    void setCode(const QString& code);
    void setMfaCode(const QString& mfaCode);

    // Seconds before another code for the typed address, at the clock's now.
    qint64 remaining() const;
    bool canSubmit() const;
    bool canPressPrimary() const;
    bool canResend() const;
    QString pitch() const;
    QString primaryTitle() const;
    QString resendTitle() const;

    // Whether the guest line offers the guest workspace (else the notice of
    // an unfinished transfer).
    bool offersGuestEntry() const;
    // The welcome page stands before the form: the pixel world is on, the
    // guest entry allowed, the form not asked for, no transfer pending.
    bool showsWelcome() const;
    bool pixelWorld() const;
    void showForm();

    // The primary button: asks for a code, verifies it, or the second factor.
    QCoro::Task<> submit();
    QCoro::Task<> requestCode(LoginCodeVia via);
    void useAnotherEmail();
    void startLocal();
    // What the provider sign-in block reports.
    void providerStep(const Session::SignInStep& step);
    void providerError(const QString& text);
    // Reads the public pixel-world flag while nobody is signed in.
    QCoro::Task<> refreshWorldFlag();

Q_SIGNALS:
    void changed();
    void focusRequested(SignInModel::Field field);

private:
    QCoro::Task<> verify();
    void setBusy(bool busy);
    void setError(const std::optional<QString>& error);
    void failWith(const std::exception& error);

    QPointer<Session> session_;
    Clock& clock_;
    QSettings& defaults_;
    bool allowLocalStart_;
    Stage stage_ = Stage::email;
    QString challengeId_;
    QString email_;
    QString code_;
    QString mfaCode_;
    LoginCodeDelivery delivery_;
    bool busy_ = false;
    bool showsForm_ = false;
    std::optional<QString> error_;
};
