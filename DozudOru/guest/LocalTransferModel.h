#pragma once

#include "api/records/AuthUser.h"
#include "api/records/Space.h"
#include "store/workspace/LocalTransfer.h"

#include <QCoro/QCoroTask>
#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <memory>
#include <optional>

class AppData;
class LocalStore;
class Session;

// The state of the screen that moves a guest workspace into the signed-in
// account: the guest's counts, where guest islands go, a run with its
// progress, the pieces left over, and the ways out (finish, put off, delete
// the guest data).
//
// Nothing of the guest's data is lost on the way: every piece the account
// confirmed is acknowledged in the guest store and never sent twice, so a
// run that failed, was refused in part or was cut short (the screen or the
// account went away) resumes where it stopped; the guest store is kept
// until the whole workspace is confirmed, and even then only set aside for
// the root view to erase at the account's sign-out.
class LocalTransferModel : public QObject {
    Q_OBJECT
public:
    LocalTransferModel(AuthUser localUser, AuthUser account, AppData& data, Session& session,
                       QObject* parent = nullptr);
    ~LocalTransferModel() override;

    // A fixed state to show, with no application or session behind it (the
    // screen gallery).
    struct Preview {
        qint64 spaces = 0;
        qint64 items = 0;
        bool busy = false;
        qint64 completed = 0;
        qint64 total = 0;
        std::optional<QString> failure;
        bool finished = false;
        std::optional<LocalTransfer::Report> report;
        QList<Space> availableSpaces;
        bool discardable = false;
    };
    LocalTransferModel(AuthUser localUser, AuthUser account, const Preview& preview, QObject* parent = nullptr);

    const AuthUser& localUser() const { return localUser_; }
    const AuthUser& account() const { return account_; }
    bool hasSource() const { return source_ != nullptr; }
    qint64 spaces() const { return spaces_; }
    qint64 items() const { return items_; }
    bool busy() const { return busy_; }
    qint64 completed() const { return completed_; }
    qint64 total() const { return total_; }
    int attempts() const { return attempts_; }
    const std::optional<QString>& failure() const { return failure_; }
    bool finished() const { return finished_; }
    const std::optional<LocalTransfer::Report>& report() const { return report_; }
    const QHash<QString, QString>& destinations() const { return destinations_; }
    const QList<Space>& availableSpaces() const { return availableSpaces_; }
    // Whether the guest data may still be deleted instead of moved.
    bool canDiscard() const;
    // A failure or a report: the run is offered again as "Resume".
    bool resumes() const { return failure_ || report_; }

    // Opens the guest database and reads its counts and remembered
    // destinations, then the account islands that can receive guest tasks.
    QCoro::Task<> load();
    QCoro::Task<> loadAvailableSpaces();
    // Personal guest islands without a choice go to the account's first
    // personal island; every other entry, empty ones too, stays.
    static QHash<QString, QString> applyDefaultDestinations(const QList<Space>& guestSpaces,
                                                            const QList<Space>& available,
                                                            QHash<QString, QString> destinations);
    // An island of the account for the guest island, or empty for a new one.
    void setDestination(const QString& guestSpaceId, const QString& accountSpaceId);

    QCoro::Task<> transfer();
    // Puts the transfer off for this account; nothing while a run goes on.
    void later();
    // Deletes the guest data instead; nothing while a run goes on or after
    // a finished one.
    void deleteLocal();

Q_SIGNALS:
    void changed();
    // The screen should close.
    void closeRequested();

private:
    enum class Reason { account, rejected, network, other };

    static QCoro::Task<> runSteps(QPointer<LocalTransferModel> self, std::shared_ptr<LocalStore> source,
                                  QPointer<AppData> data, QPointer<Session> session);
    bool signedInAsAccount() const;
    void fail(Reason reason, const QString& failure);
    QList<Space> guestSpaces() const;

    AuthUser localUser_;
    AuthUser account_;
    QPointer<AppData> data_;
    QPointer<Session> session_;
    // Shared with a run in flight, which may outlive the screen.
    std::shared_ptr<LocalStore> source_;
    qint64 spaces_ = 0;
    qint64 items_ = 0;
    bool busy_ = false;
    qint64 completed_ = 0;
    qint64 total_ = 0;
    int attempts_ = 0;
    std::optional<QString> failure_;
    bool finished_ = false;
    std::optional<LocalTransfer::Report> report_;
    QHash<QString, QString> destinations_;
    QList<Space> availableSpaces_;
    std::optional<bool> previewDiscardable_;
};
