#include "DozudOru/talk/composer/TalkDeferredTexts.h"

#include <QtCore/QPointer>

using Components::Schemas::SendTalkMessageBody;

TalkDeferredTexts::TalkDeferredTexts(QObject* parent) : QObject(parent) {}

bool TalkDeferredTexts::parks(const SendTalkMessageBody& body, bool retry)
{
    if (body.voice || retry || (!pending_ && !draining_))
        return false;
    if (!deferred_.contains(body.clientId)) {
        deferred_ << body.clientId;
        Q_EMIT changed();
    }
    return true;
}

void TalkDeferredTexts::setPendingRecording(const PendingRecording& pending)
{
    pending_ = pending;
    Q_EMIT changed();
}

void TalkDeferredTexts::endRecordingSend()
{
    pending_.reset();
    if (!deferred_.isEmpty() && !draining_) {
        draining_ = true;
        drain();
    }
    Q_EMIT changed();
}

QCoro::Task<> TalkDeferredTexts::drain()
{
    QPointer<TalkDeferredTexts> self(this);
    // A new note finished meanwhile stops the drain; what is left goes out
    // after that note.
    while (!pending_ && !deferred_.isEmpty()) {
        const QString clientId = deferred_.first();
        std::optional<SendTalkMessageBody> body;
        for (const SendTalkMessageBody& entry : outbox_ ? outbox_() : QList<SendTalkMessageBody>()) {
            if (entry.clientId == clientId) {
                body = entry;
                break;
            }
        }
        if (body && deliver_) {
            try {
                co_await deliver_(*body, true);
            } catch (const std::exception&) {
                // A failed send stays in the outbox; the drain does not retry it.
            }
            if (!self)
                co_return;
        }
        // Whatever became of it, the id leaves the queue: a body that left the
        // outbox elsewhere is simply skipped.
        if (!deferred_.isEmpty())
            deferred_.removeFirst();
    }
    draining_ = false;
    Q_EMIT changed();
}
