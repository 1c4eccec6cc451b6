/*
 * Holds the current and the incoming call and signals when they change. Values are stored before
 * the signal goes out, so a listener that reads back sees the new state. Both reports of an ended
 * call compare ids first and then share one teardown, which clears the incoming call too.
 */
#include "DozudOru/talk/TalkCalls.h"

TalkCalls& TalkCalls::shared()
{
    static TalkCalls calls;
    return calls;
}

void TalkCalls::setCurrent(std::optional<Components::Schemas::TalkCall> call)
{
    current_ = std::move(call);
    Q_EMIT changed();
}

void TalkCalls::setMinimized(bool minimized)
{
    if (minimized_ == minimized)
        return;
    minimized_ = minimized;
    Q_EMIT changed();
}

void TalkCalls::update(const QString& callId, const QString&, bool, bool ended)
{
    if (ended && current_ && current_->id == callId)
        tearDown();
}

void TalkCalls::handleCallUpdate(const Components::Schemas::TalkCall& call)
{
    if (current_ && current_->id == call.id && call.status == Components::Schemas::TalkCallStatus::ended)
        tearDown();
}

void TalkCalls::receiveIncoming(const Components::Schemas::TalkCall& call)
{
    // A copy is changed, so the stored call is ringing whatever status the given record carries.
    Components::Schemas::TalkCall ringing = call;
    ringing.status = Components::Schemas::TalkCallStatus::ringing;
    incoming_ = ringing;
    Q_EMIT changed();
}

void TalkCalls::tearDown()
{
    current_.reset();
    if (incoming_)
        incoming_.reset();
    Q_EMIT changed();
}

void TalkCalls::resetForAccount()
{
    client.reset();
    deviceId.reset();
    // Noted before the resets, because afterwards both are empty; with no call to drop, nothing is
    // signalled.
    const bool had = current_ || incoming_;
    current_.reset();
    incoming_.reset();
    if (had)
        Q_EMIT changed();
}
