#pragma once

#include "api/client/ZazorClient.h"
#include "api/items/SyncMutationResult.h"
#include "api/records/SyncSpace.h"
#include "store/LocalStore.h"
#include "store/sync/SyncNotice.h"

#include <QCoro/QCoroTask>

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <exception>
#include <memory>
#include <optional>

class Clock;
class SyncApi;
class SyncRun;

// Keeps one account's local store and the service in step. A run pushes the
// outbox in batches of 100, settling each answer, pulls the changes made
// elsewhere in pages of 500 from the stored cursor, brings the list of
// spaces up to date and, now and then, re-reads in full the spaces in which
// the user sees only their own items. One run at a time: a sync() or
// resync() that arrives during a run joins it (gets its notices) and makes
// it go through its loop once more.
//
// What a run did before an error stays done: resolved mutations stay
// resolved, applied pages stay applied with their cursor. A local edit is
// thus either confirmed by the service or still queued, whatever fails.
//
// The engine keeps its state in the store's meta table: "deviceId",
// "cursor", "syncedAt", "spaces" and "guestReconciledAt"; the result handling
// writes "rejectedText" and "syncLastRejection".
class SyncEngine : public QObject {
    Q_OBJECT
public:
    class Error;

    // `guestReconcileEvery`: the least time in seconds between two full
    // re-reads of the own-only spaces (the application passes 86,400).
    SyncEngine(LocalStore& store, std::shared_ptr<SyncApi> api, double guestReconcileEvery, Clock& clock,
               QObject* parent = nullptr);
    SyncEngine(LocalStore& store, const ZazorClient& client, double guestReconcileEvery, Clock& clock,
               QObject* parent = nullptr);
    ~SyncEngine() override;

    // The notices of the run joined or started, in order; throws the run's
    // error (the client's, the store's or Error).
    QCoro::Task<QList<SyncNotice>> sync();
    // Starts the pull from the beginning, then as sync().
    QCoro::Task<QList<SyncNotice>> resync();
    // When the last pull finished (less two minutes); none before the first.
    std::optional<QDateTime> syncedAt();
    bool isRunning() const { return running_ != nullptr; }

    // ---- Result handling ---------------------------------------------------------

    // Settles one pushed mutation by the service's answer and gives the notice
    // it makes, if any. Throws the store's errors.
    static std::optional<SyncNotice> apply(LocalStore& store, const SyncMutationResult& result,
                                           const LocalStore::QueuedMutation& mutation);
    // A rejected field's label in the interface language; unknown names as they are.
    static QString fieldLabel(const QString& field);
    // The text the user typed into a mutation (title, notes and step titles,
    // joined by blank lines); none when the bytes are not a JSON object.
    static std::optional<QString> recoverableText(const QByteArray& body);

private:
    QCoro::Task<> execute(std::shared_ptr<SyncRun> run);
    QCoro::Task<QList<SyncNotice>> runPasses();
    QString deviceId();
    QCoro::Task<QList<SyncNotice>> push();
    QCoro::Task<> pull();
    QCoro::Task<> reconcileSpaces(QList<SyncSpace> serverSpaces, bool fresh);
    QCoro::Task<QList<Item>> fetchSpaceItems(QString spaceId);
    QCoro::Task<> reconcileGuestSpaces(QList<SyncSpace> ownOnly);
    QList<SyncSpace> savedSpaces();
    LocalStore& store();
    double nowSeconds() const;

    QPointer<LocalStore> store_;
    std::shared_ptr<SyncApi> api_;
    std::shared_ptr<SyncRun> running_;
    bool runAgain_ = false;
    bool fullResync_ = false;
    // A resync ordered by the service is followed once per run.
    bool resyncFollowed_ = false;
    double guestReconcileEvery_;
    Clock& clock_;
};

// The engine's own failures: the service ordered a second resync within one
// run, or the engine or its store went away while a run waited.
class SyncEngine::Error : public std::exception {
public:
    enum class Kind { repeatedResync, stopped };

    explicit Error(Kind kind) : kind_(kind) {}
    Kind kind() const { return kind_; }
    const char* what() const noexcept override;

private:
    Kind kind_;
};
