#pragma once

#include "api/records/Item.h"
#include "api/records/SyncSpace.h"
#include "store/sync/SyncApi.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QSet>
#include <QtCore/QStringList>

#include <functional>

// A small stand-in for the service's sync operations, behaving as the real
// one does where the engine relies on it: mutations are applied once per
// mutation id (a repeated push answers as before), every change enters a
// log that pulls page through by cursor, and a space can be pulled whole.
// Faults are scripted per call.
//
// Every mutation received is counted, repeats included. A repeat is
// legitimate only while no answer for it has been read: its answer was lost,
// the program stopped before reading it, or the run ended before settling it.
// An answer counts as read once the same run makes its next call (the engine
// settles a whole answer before it calls again); endRun() forgets an answer
// the run never moved past. A mutation received again after its answer was
// read is a doubled edit and is listed in `resentAfterAnswer`.
//
// A run that keeps calling past `callLimit` (an engine looping on a fault)
// fails the test at once instead of hanging until the test time-out.
class FakeSyncService final : public SyncApi {
public:
    struct Change {
        QString itemId;
        bool deleted = false;
    };

    QCoro::Task<QList<SyncMutationResult>> push(QString deviceId, QList<QByteArray> mutations) override;
    QCoro::Task<SyncPull> pull(std::optional<QString> since, std::optional<QString> spaceId, qint64 limit) override;

    // A change made elsewhere (another device).
    void put(const Item& item);
    void remove(const QString& itemId);
    // The sync run that made the calls so far has ended, with or without error.
    void endRun();

    // The service's state.
    QMap<QString, Item> items;
    QList<SyncSpace> spaces{{QStringLiteral("s1"), false}};
    QHash<QString, int> timesApplied;   // by mutation id
    QHash<QString, int> timesReceived;  // by mutation id, repeats included
    QStringList resentAfterAnswer;      // mutation ids, once per repeat
    QStringList deviceIds;
    QList<int> pushSizes;
    QList<std::optional<QString>> pullCursors;  // of the whole-account pulls
    QStringList spacePulls;                     // space ids of the one-space pulls

    // Scripted behaviour.
    int pageSize = 4;
    int calls = 0;
    int callLimit = 1000;
    // The call with this number (1 = first push or pull) does its work, but
    // its answer never arrives.
    int loseAnswerOfCall = 0;
    // At the call with this number the service does its work, then `stop`
    // runs (the program stops) before the answer is handed back.
    int stopAtCall = 0;
    std::function<void()> stop;
    // Answers the push of these mutation ids with a rejection of this code.
    QHash<QString, QString> rejectCodes;
    // Runs at the whole-account pull with this number, before it answers.
    int hookAtPull = 0;
    std::function<void()> pullHook;
    // Pull pages that order a resync, by whole-account pull number.
    QList<int> resyncAtPull;
    // Each call first waits for the event loop, as a network call would.
    bool asynchronous = false;
    // Fewer results than mutations sent: only the first n are answered.
    int answerOnly = -1;

private:
    SyncMutationResult applyMutation(const QJsonObject& mutation);
    void logChange(const QString& itemId, bool deleted);
    void countCall();
    void answer(const QList<SyncMutationResult>& results);

    QList<Change> log_;
    QHash<QString, SyncMutationResult> answered_;
    int pulls_ = 0;
    int allCalls_ = 0;
    // Settled answers handed back to the run, not yet known to be read; and
    // the mutation ids whose answer was read.
    QStringList unread_;
    QSet<QString> read_;
};
