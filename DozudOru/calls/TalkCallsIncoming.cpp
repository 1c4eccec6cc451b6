/*
 * Takes in a ringing call, a status update and an end that arrives by push. A new call shows at
 * once under a stock title, while a coroutine nobody awaits fetches the real one. Both ways of
 * ending match the call id first, then take the room out, reset the call and release the room
 * last.
 */
#include "DozudOru/calls/TalkCallRules.h"
#include "DozudOru/calls/TalkCalls.h"
#include "l10n/generated/Talk.h"
#include "platform/clock/Clock.h"

#include <QtCore/QPointer>

// Named one by one: a namespace-wide using would reach the next sources
// of a unity batch.
using Components::Schemas::TalkCall;
using Components::Schemas::TalkCallStatus;
using Components::Schemas::TalkThread;

void TalkCalls::receiveIncoming(const TalkCall& call)
{
    // A call already held wins: a second incoming one, or a repeat of the same one, is dropped.
    if (current_)
        return;
    assign(current_, std::optional<Current>(Current{call.id, call.threadId, TalkCallRules::callUUID(call.id),
                                                    L10n::Talk::Call::incomingSystem(), call.video, false}));
    setStatus(Status::ringing());
    setMinimized(false);
    refreshIncomingTitle(call.id, call.threadId);
}

QCoro::Task<> TalkCalls::refreshIncomingTitle(QString callId, QString threadId)
{
    const QPointer<TalkCalls> self(this);
    Clock& clock = this->clock();
    // Waits up to 10 × 300 ms = 3 seconds for `client` to be set, then leaves the stock title.
    for (int wait = 0; wait < 10 && !client; ++wait) {
        try {
            co_await clock.sleep(std::chrono::milliseconds(300));
        } catch (const Clock::Stopped&) {
            co_return;
        }
        if (!self)
            co_return;
    }
    if (!client)
        co_return;
    const ZazorClient api = *client;
    TalkThread thread;
    try {
        thread = co_await api.talkThread(threadId);
    } catch (const std::exception&) {
        co_return;
    }
    // The call may have ended or been replaced during the fetch; a late title must not land on
    // another call.
    if (!self || !isCurrent(callId))
        co_return;
    noteNames(thread);
    Current titled = *current_;
    titled.title = thread.peer ? thread.peer->name : thread.title;
    assign(current_, std::optional<Current>(titled));
}

void TalkCalls::handleCallUpdate(const TalkCall& call)
{
    if (!isCurrent(call.id) || call.status != TalkCallStatus::ended)
        return;
    setNotice(TalkCallRules::endText(call.endReason));
    std::unique_ptr<RoomClient> room = detachRoom();
    resetCall();
    release(std::move(room));
}

void TalkCalls::endCallFromPush(const QString& callId)
{
    if (!isCurrent(callId))
        return;
    std::unique_ptr<RoomClient> room = detachRoom();
    resetCall();
    release(std::move(room));
}
