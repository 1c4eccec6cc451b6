#pragma once

#include <QCoro/QCoroTask>
#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <optional>

class TalkThreadModel;

// A recorded voice or round-video note from the moment recording stopped
// until it is a message of the thread: the upload of its file, the message
// that carries it (through the outbox, under the note's own client id, so
// a retry never makes a second message), retry and discard. A note on its
// way is kept with the chat's unsent work in the account's data folder:
// one that failed stays with its retry, also after leaving the chat or a
// restart, until it is sent or the user discards it (or its thread is
// gone). A newer recording never takes its place: deleting a note the user
// did not discard would lose what they recorded. The row shows one note at
// a time, and no new note is recorded while one waits here; more notes
// kept from earlier come back one by one as the shown one ended.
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
    // Shows a kept note of the thread that is not sent yet with its retry
    // (at the first load, and when the shown one ended).
    void restore();
    // The thread is gone: its kept notes and their files go too.
    void forgetAll();

    // The note ended before it was sent (its capture failed or was
    // cancelled, or it was too long): texts held behind it leave.
    void abandon();

Q_SIGNALS:
    void changed();

private:
    void settle();
    // Moves the note's file to the account's folder and stores its entry.
    Draft keep(Draft draft, const QDateTime& at);
    void forget(const Draft& draft);
    void setSending(bool sending);

    TalkThreadModel& model_;
    std::optional<Draft> failed_;
    bool sending_ = false;
};
