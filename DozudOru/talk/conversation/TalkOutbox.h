#pragma once

#include "api/schema/Schemas/SendTalkMessageBody.h"
#include "api/schema/Schemas/TalkMessage.h"

#include <QCoro/QCoroTask>
#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QStringList>

#include <optional>

class TalkThreadModel;

// The messages of one conversation that the service has not stored yet,
// oldest first, kept in the account's store after every change so that a
// restart, a lost network or a closed screen loses none of them. A failed
// message stays with its retry until it is sent or its note discarded; it
// is never dropped. Texts sent while a note is on its way wait behind it,
// in the order they were typed.
class TalkOutbox : public QObject {
    Q_OBJECT
public:
    using Body = Components::Schemas::SendTalkMessageBody;

    // A note being finished or sent: when it stopped and whether it is a
    // round video.
    struct PendingNote {
        QDateTime at;
        bool video = false;
    };

    explicit TalkOutbox(TalkThreadModel& model);

    const QList<Body>& entries() const { return entries_; }
    // Sending or held back: the row shows "Sending" and takes no retry.
    bool busy(const QString& clientId) const;
    const QStringList& deferred() const { return deferred_; }
    const std::optional<PendingNote>& pendingNote() const { return pendingNote_; }
    // Held-back texts are leaving one by one.
    bool draining() const { return draining_; }

    // The stored entries of the thread, read at the first load.
    void restore();
    // The thread is gone: nothing of it is kept.
    void clear();
    // Entries the service shows as the user's own messages are delivered.
    void dropDelivered(const QList<Components::Schemas::TalkMessage>& page, const QString& me);
    void remove(const QString& clientId);

    // Posts one message through the outbox; true only when the service
    // stored it and the answer was taken into the history.
    QCoro::Task<bool> send(Body body, bool draining);
    // Hands one message to `send` without waiting for it: a text the
    // composer made (with its fresh client id), or the retry of a failed row.
    void deliver(const Body& body);

    void setPendingNote(const std::optional<PendingNote>& note);
    // The note ended for good (sent, refused, discarded): held-back texts go.
    void recordingSettled();

Q_SIGNALS:
    void changed();

private:
    // The stored outbox changes entry by entry (see TalkCache).
    void keep(const Body& body);
    void forget(const QSet<QString>& clientIds);
    QCoro::Task<> drain();

    TalkThreadModel& model_;
    QList<Body> entries_;
    QSet<QString> sending_;
    QStringList deferred_;
    bool draining_ = false;
    std::optional<PendingNote> pendingNote_;
};
