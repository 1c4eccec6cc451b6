#pragma once

#include "api/account/LoginApprovalRequest.h"
#include "design-system/ui/KeyedTasks.h"

#include <QCoro/QCoroTask>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>

class Clock;
class Session;

// The approving side of a sign-in on another device: the account's pending
// sign-in requests, refreshed every 5 seconds while the screen is shown,
// the two-digit number typed for each, and the decision sent for one at a
// time. Every failure is told the same way (`failed`), and the notice stays
// until the next decision starts. It keeps nothing beyond its own life.
class LoginApprovalModel : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds pollInterval{5000};
    static constexpr int numberLength = 2;

    LoginApprovalModel(Session& session, Clock& clock, QObject* parent = nullptr);

    const QList<LoginApprovalRequest>& requests() const { return requests_; }
    // The number typed for a request; empty when none.
    QString number(const QString& requestId) const { return numbers_.value(requestId); }
    bool hasNumber(const QString& requestId) const { return numbers_.contains(requestId); }
    bool busy() const { return busy_; }
    bool failed() const { return failed_; }

    // Keeps only the numeric characters of the edited text (any script's
    // digits), at most two of them.
    void setNumber(const QString& requestId, const QString& edited);
    static QString numberFrom(const QString& edited);
    bool canApprove(const QString& requestId) const;
    bool canDeny() const { return !busy_; }

    // The screen came on screen or went away: polling starts (with an
    // immediate fetch) or stops.
    void startPolling();
    void stopPolling();
    bool isPolling() const { return tasks_->isRunning(QStringLiteral("poll")); }

    // One fetch of the list (the refresh action).
    QCoro::Task<> load();
    // Approves (true) or rejects a request, sending the number typed for it
    // (none when nothing was typed), then reloads the list.
    QCoro::Task<> decide(QString requestId, bool approve);
    // Starts a decision without waiting for it (the buttons).
    void startDecision(const QString& requestId, bool approve);

Q_SIGNALS:
    void requestsChanged();
    void numbersChanged();
    void stateChanged();

private:
    QCoro::Task<> poll(TaskGuard guard);
    void setBusy(bool busy);
    void setFailed(bool failed);

    QPointer<Session> session_;
    Clock& clock_;
    KeyedTasks* tasks_;
    QList<LoginApprovalRequest> requests_;
    QHash<QString, QString> numbers_;
    bool busy_ = false;
    bool failed_ = false;
};
