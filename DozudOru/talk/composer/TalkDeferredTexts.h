#pragma once

#include "api/schema/Schemas/SendTalkMessageBody.h"

#include <QCoro/QCoroTask>
#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QStringList>

#include <functional>
#include <optional>

// Texts sent while a recorded note is still on its way wait behind it, so
// that messages reach the chat in the order they were written. Delivery
// asks parks() before it sends; when the note has been handed over,
// endRecordingSend() sends the parked texts one by one.
class TalkDeferredTexts : public QObject {
    Q_OBJECT
public:
    // A finished note whose message is not handed over yet.
    struct PendingRecording {
        QDateTime at;
        bool video = false;
    };
    // Sends one outbox body; true when the service took it.
    using Deliver = std::function<QCoro::Task<bool>(Components::Schemas::SendTalkMessageBody body, bool retry)>;
    // The thread's unsent bodies, oldest first.
    using Outbox = std::function<QList<Components::Schemas::SendTalkMessageBody>()>;

    explicit TalkDeferredTexts(QObject* parent = nullptr);

    void setDeliver(Deliver deliver) { deliver_ = std::move(deliver); }
    void setOutbox(Outbox outbox) { outbox_ = std::move(outbox); }

    // Whether delivery holds the body back now (a text, not a retry, while
    // a note is pending or parked texts are going out); a held body's
    // client id is queued once.
    bool parks(const Components::Schemas::SendTalkMessageBody& body, bool retry);

    const std::optional<PendingRecording>& pendingRecording() const { return pending_; }
    void setPendingRecording(const PendingRecording& pending);
    const QStringList& deferred() const { return deferred_; }
    bool draining() const { return draining_; }

    // The note was handed over (or given up): parked texts may leave.
    void endRecordingSend();

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> drain();

    Deliver deliver_;
    Outbox outbox_;
    std::optional<PendingRecording> pending_;
    QStringList deferred_;
    bool draining_ = false;
};
