#pragma once

#include <QCoro/QCoroTask>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <optional>

class TalkThreadModel;

// A recorded voice or round-video note from the moment recording stopped
// until it is a message of the thread: the upload of its file, the message
// that carries it (through the outbox, under the note's own client id, so
// a retry never makes a second message), retry and discard. A note that
// failed stays with its retry until it is sent or discarded.
class TalkNoteSender : public QObject {
    Q_OBJECT
public:
    // One recorded note; its id is the client id of the message.
    struct Draft {
        QString id;
        QString file;
        qint64 seconds = 0;
        bool video = false;
        std::optional<QString> replyTo;
        bool operator==(const Draft&) const = default;
    };

    explicit TalkNoteSender(TalkThreadModel& model);

    const std::optional<Draft>& failed() const { return failed_; }
    bool sending() const { return sending_; }

    // Recording stopped for sending: the note's row appears at once.
    void stopped(bool video);
    // Uploads the file and sends its message; a failure keeps the draft.
    QCoro::Task<> send(Draft draft);
    void retry();
    // Drops the failed note, its file and its outbox entry.
    void discard();
    // The screen went away: a failed note that is not uploading is dropped
    // (its message, if already in the outbox, stays there).
    void screenGone();

    // The note ended before it was sent (its capture failed or was
    // cancelled, or it was too long): texts held behind it leave.
    void abandon();

Q_SIGNALS:
    void changed();

private:
    void settle();
    void setSending(bool sending);

    TalkThreadModel& model_;
    std::optional<Draft> failed_;
    bool sending_ = false;
};
