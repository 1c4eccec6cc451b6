#pragma once

#include <QCoro/QCoroTask>

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QJsonValue>
#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>

class LocalStore;

// Moves a guest workspace into an account: its spaces, items and completed
// occurrences become upload resources, sent one at a time through `upload`
// (the guest screens bind it to ZazorClient::importLocalSnapshot on the
// account's client). Every resource the account acknowledges is recorded in
// the guest store's meta table ("localTransferAck.<kind>.<id>"), so a run
// that stopped or partly failed can be run again and resumes after them.
// Objects keep their identifiers, except a space merged into a chosen
// account space (a destination, "localTransferDestination.<account>.<id>");
// items and completions are re-pointed to the account space that
// acknowledged their space.
//
// The transfer only reads the guest's data and writes its own meta keys; it
// deletes nothing. While the store is bound to an account
// ("localTransferOwner") the guest workspace refuses every change; what
// becomes of the local copy afterwards is the caller's business.
struct LocalTransfer {
    // One object to upload.
    struct Resource {
        // The object's identifier on the device.
        QString id;
        // "space", "item" or "completion".
        QString kind;
        // The JSON text of {"kind": kind, "value": the object}.
        QByteArray body;

        bool operator==(const Resource&) const = default;

        // "id", "kind" and "body" (in Base64).
        static Resource fromJson(const QJsonValue& value);
        QJsonValue toJson() const;
    };

    // A resource not moved by a run.
    struct Failure {
        Resource resource;
        // What the screens show: the object's "name", else its "title", else its id.
        QString title;
        // "dependency_pending" or the service's error code.
        QString code;
        QString message;

        // kind + "." + resource id.
        QString id() const { return resource.kind + QLatin1Char('.') + resource.id; }
        bool operator==(const Failure&) const = default;
    };

    struct Report {
        // Resources the account holds after the run, earlier runs included.
        qint64 completed = 0;
        qint64 total = 0;
        QList<Failure> failures;

        bool isComplete() const { return completed == total && failures.isEmpty(); }
        bool operator==(const Report&) const = default;
    };

    // Sends one resource body; gives the identifier the account holds the
    // object under. Refusals arrive as ZazorClient::APIError.
    using Upload = std::function<QCoro::Task<QString>(QByteArray body)>;
    // Told (completed, total) once the resources are built and after each
    // resource that is in the account.
    using Progress = std::function<QCoro::Task<>(qint64 completed, qint64 total)>;
    // Asked before each resource; true stops the run (LocalStore::Error
    // cancelled). The caller's substitute for cancelling the task.
    using Cancelled = std::function<bool()>;

    // The guest workspace's store; must outlive a run.
    LocalStore* source = nullptr;
    // The guest's local user id: every space must be theirs.
    QString sourceUserId;

    // The resources in upload order: spaces, items, then completions whose
    // item is stored. Throws LocalStore::Error invalidValue for a space that
    // is not the guest's, an object without a text "id" or a completion log
    // that is not an array of objects, and the store's errors.
    QList<Resource> resources() const;

    // Binds the store to `accountId` and sends every resource not yet
    // acknowledged. `destinations` maps a local space id to the account space
    // to merge it into, or to an empty text to create it anew; spaces not in
    // it keep what an earlier run stored. A parent not yet in the account,
    // and a refusal of one object with 400, 404, 409, 413 or 422, become
    // failures of the report; every other error stops the run and is thrown
    // (ZazorClient::APIError 409 "local_transfer_account_mismatch" when
    // another account already received part of the workspace or the owner
    // changed during the run).
    QCoro::Task<Report> run(QString accountId, QHash<QString, QString> destinations, Upload upload,
                            Progress progress = {}, Cancelled cancelled = {}) const;
};
