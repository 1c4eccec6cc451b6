/*
 * Lists and stores a message before posting it, and drops it once the service's answer or a page
 * of messages proves delivery. Both deliver and drain lead to send, which either holds a text back
 * behind a note or posts it. Held-back ids wait in deferred_ until recordingSettled starts drain,
 * which hands them to send one at a time. The object, the thread or the account can change during
 * a post, so send checks all three again afterwards.
 */
#include "DozudOru/talk/conversation/TalkOutbox.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/talk/TalkCache.h"
#include "DozudOru/talk/conversation/TalkThreadModel.h"
#include "api/client/APIError.h"
#include "l10n/generated/Talk.h"

#include <QtCore/QPointer>

using Components::Schemas::TalkMessage;

TalkOutbox::TalkOutbox(TalkThreadModel& model) : QObject(&model), model_(model) {}

bool TalkOutbox::busy(const QString& clientId) const
{
    return sending_.contains(clientId) || deferred_.contains(clientId);
}

void TalkOutbox::restore()
{
    if (AppData* data = model_.data())
        entries_ = TalkCache::outbox(data->store(), model_.threadId());
    Q_EMIT changed();
}

void TalkOutbox::clear()
{
    entries_.clear();
    Q_EMIT changed();
}

void TalkOutbox::keep(const Body& body)
{
    if (AppData* data = model_.data())
        TalkCache::saveOutboxEntry(data->store(), model_.threadId(), body);
}

void TalkOutbox::forget(const QSet<QString>& clientIds)
{
    if (AppData* data = model_.data())
        TalkCache::removeOutboxEntries(data->store(), model_.threadId(), clientIds);
}

void TalkOutbox::dropDelivered(const QList<TalkMessage>& page, const QString& me)
{
    QSet<QString> delivered;
    for (const TalkMessage& message : page) {
        // Client ids are compared only for the user's own messages, so an equal id from another
        // author removes nothing.
        if (message.authorId == me && message.clientId)
            delivered.insert(*message.clientId);
    }
    // Delivered entries leave the stored outbox even when another screen of
    // the chat queued them.
    if (!delivered.isEmpty())
        forget(delivered);
    const qsizetype removed =
        entries_.removeIf([&](const Body& body) { return delivered.contains(body.clientId); });
    if (removed > 0)
        Q_EMIT changed();
}

void TalkOutbox::remove(const QString& clientId)
{
    // A copy: the caller's id may be one of the entries about to go.
    const QString id = clientId;
    entries_.removeIf([&](const Body& body) { return body.clientId == id; });
    forget({id});
    Q_EMIT changed();
}

void TalkOutbox::deliver(const Body& body)
{
    QPointer<TalkOutbox> self = this;
    // The lambda captures nothing: parameters are copied into the coroutine's frame, while
    // captures would go with the lambda object as send is still suspended.
    [](QPointer<TalkOutbox> self, Body body) -> QCoro::Task<> {
        if (self)
            co_await self->send(std::move(body), false);
    }(self, body);
}

QCoro::Task<bool> TalkOutbox::send(Body body, bool draining)
{
    QPointer<TalkOutbox> self = this;
    // An id already in flight is refused, so a second press on retry cannot post the message twice
    // at once.
    if (model_.missing() || sending_.contains(body.clientId) || !model_.data())
        co_return false;
    const bool known = std::any_of(entries_.cbegin(), entries_.cend(),
                                   [&](const Body& entry) { return entry.clientId == body.clientId; });
    // A retry or a drained text is already listed and must not be added again. Storing comes
    // before the network check, so a message sent offline is kept too.
    if (!known) {
        entries_.append(body);
        keep(body);
        model_.resetToLatest();
    }
    // Texts wait behind a note on its way; notes never wait.
    if (!body.voice && !draining && (pendingNote_ || draining_)) {
        // A held-back text sent again keeps its first place in the order.
        if (!deferred_.contains(body.clientId))
            deferred_.append(body.clientId);
        Q_EMIT changed();
        co_return false;
    }
    sending_.insert(body.clientId);
    Q_EMIT changed();
    AppData* data = model_.data();
    if (!data->hasNetwork()) {
        sending_.remove(body.clientId);
        Q_EMIT changed();
        co_return false;
    }
    // Noted before the await, so that an answer arriving after an account switch is not taken into
    // the other account's history.
    const QString account = data->userId();
    std::optional<TalkMessage> stored;
    std::optional<QString> failure;
    try {
        stored = co_await data->client().sendTalkMessage(model_.threadId(), body);
    } catch (const ZazorClient::APIError& error) {
        if (error.code == QLatin1String("talk_rate"))
            failure = L10n::Talk::rateLimited();
    } catch (const std::exception&) {
        // The entry stays with its retry.
    }
    if (!self)
        co_return false;
    sending_.remove(body.clientId);
    if (failure)
        model_.setFailed(failure);
    if (!stored || model_.missing() || !model_.sameAccount(account)) {
        Q_EMIT changed();
        co_return false;
    }
    // The history takes the message before its entry goes, so there is no moment when neither
    // holds it.
    model_.acceptMessage(*stored);
    entries_.removeIf([&](const Body& entry) { return entry.clientId == body.clientId; });
    forget({body.clientId});
    Q_EMIT changed();
    co_return true;
}

void TalkOutbox::setPendingNote(const std::optional<PendingNote>& note)
{
    pendingNote_ = note;
    Q_EMIT changed();
}

void TalkOutbox::recordingSettled()
{
    pendingNote_.reset();
    Q_EMIT changed();
    if (deferred_.isEmpty() || draining_)
        return;
    // Set before drain runs: texts sent meanwhile join deferred_, and another settled note starts
    // no second loop.
    draining_ = true;
    drain();
}

QCoro::Task<> TalkOutbox::drain()
{
    QPointer<TalkOutbox> self = this;
    // A new pending note stops the loop. With a, b and c held back and a note set while a is
    // posted, a leaves the list and b and c wait for the next recordingSettled.
    while (self && !pendingNote_ && !deferred_.isEmpty()) {
        const QString clientId = deferred_.first();
        const auto entry = std::find_if(entries_.cbegin(), entries_.cend(),
                                        [&](const Body& body) { return body.clientId == clientId; });
        if (entry != entries_.cend())
            co_await send(*entry, true);
        if (!self)
            co_return;
        // The id goes even when the post failed: the entry keeps its retry and does not block the
        // texts behind it.
        deferred_.removeOne(clientId);
    }
    if (!self)
        co_return;
    draining_ = false;
    Q_EMIT changed();
}
