/*
 * Plays a room by changing its own fields and emitting signals, with no network. Connecting and
 * the microphone and camera switches share one order: record the request, wait at a gate if held,
 * look at the scripted failure, then change the state. Disconnecting is final, since released_ is
 * never cleared, and it opens both gates so that waiting coroutines wake and throw `closed`.
 */
#include "testing/ScriptedRoomClient.h"

#include "platform/async/SharedOutcome.h"
#include "platform/room/RoomVideoSink.h"

#include <QtCore/QPointer>

ScriptedRoomClient::ScriptedRoomClient(Options options, QObject* parent)
    : RoomClient(parent),
      options_(std::move(options)),
      connectGate_(std::make_unique<SharedOutcome<bool>>()),
      switchGate_(std::make_unique<SharedOutcome<bool>>())
{
    // find() looks at the local participant too, so putRemote() or setSpeaking() with "me" reaches
    // this one until setLocal() changes the identity.
    local_.identity = QStringLiteral("me");
}

ScriptedRoomClient::~ScriptedRoomClient() = default;

RoomClient::Factory ScriptedRoomClient::factory(std::function<void(ScriptedRoomClient&)> made)
{
    // The room lives on the heap, so a reference that `made` keeps stays good after the return,
    // for as long as the caller keeps the room.
    return [made = std::move(made)](const Options& options) -> std::unique_ptr<RoomClient> {
        auto room = std::make_unique<ScriptedRoomClient>(options);
        if (made)
            made(*room);
        return room;
    };
}

QCoro::Task<> ScriptedRoomClient::connectTo(QUrl url, QString token)
{
    ++connects_;
    url_ = std::move(url);
    token_ = std::move(token);
    setState(State::connecting);
    co_await pass(holdConnect, *connectGate_);
    // pass() returns early when nothing is held, without looking at released_, so a room
    // disconnected before this call is caught here.
    if (released_)
        throw RoomError(RoomError::Kind::closed);
    if (failConnect) {
        setState(State::disconnected);
        throw RoomError(*failConnect);
    }
    setState(State::connected);
}

void ScriptedRoomClient::releaseConnect()
{
    // Cleared before the gate opens, so a waiter that connects again does not stop a second time.
    holdConnect = false;
    open(connectGate_);
}

void ScriptedRoomClient::releaseSwitches()
{
    holdSwitches = false;
    open(switchGate_);
}

void ScriptedRoomClient::open(std::unique_ptr<SharedOutcome<bool>>& gate)
{
    // A fresh gate first: a waiter let through may come to the gate again.
    SharedOutcome<bool> passing = *std::exchange(gate, std::make_unique<SharedOutcome<bool>>());
    // The gate was swapped out and copied first, so resolving it needs neither the member nor the
    // room.
    passing.resolve(true);
}

// `held` is read once, at the call: clearing holdConnect or holdSwitches by hand wakes nobody who
// already waits; only open() does.
QCoro::Task<> ScriptedRoomClient::pass(bool held, const SharedOutcome<bool>& gate)
{
    if (!held)
        co_return;
    // A copy of its own, because open() destroys the object `gate` refers to when it puts a fresh
    // one in place.
    const SharedOutcome<bool> waiting = gate;
    // Becomes null if the room is deleted during the wait. It is tested before released_, which
    // would otherwise be read from a dead object.
    QPointer<ScriptedRoomClient> self(this);
    co_await waiting;
    if (!self || released_)
        throw RoomError(RoomError::Kind::closed);
}

QCoro::Task<> ScriptedRoomClient::disconnectFrom()
{
    if (released_)
        co_return;
    // Set before the gates open, so that a woken waiter finds it and throws instead of carrying
    // on. It also makes a second call return early, which keeps disconnects_ at 1.
    released_ = true;
    ++disconnects_;
    // A join or switch still waiting ends now, as a real one would when its
    // socket closes.
    open(connectGate_);
    open(switchGate_);
    local_.microphoneOn = false;
    local_.cameraTrack.reset();
    setState(State::disconnected);
}

QCoro::Task<> ScriptedRoomClient::setMicrophoneEnabled(bool on)
{
    // Recorded before the wait, so a test can see the request while the switch is still held.
    // failMicrophone is read after the wait and can be set meanwhile; a failure changes nothing
    // and emits nothing.
    microphoneRequests_.append(on);
    co_await pass(holdSwitches, *switchGate_);
    if (failMicrophone)
        throw RoomError(*failMicrophone);
    local_.microphoneOn = on;
    Q_EMIT participantsChanged();
}

QCoro::Task<> ScriptedRoomClient::setCameraEnabled(bool on)
{
    cameraRequests_.append(on);
    // The same gate as the microphone's: one releaseSwitches() lets both kinds through.
    co_await pass(holdSwitches, *switchGate_);
    if (failCamera)
        throw RoomError(*failCamera);
    if (on)
        local_.cameraTrack = QStringLiteral("local-camera");
    else
        local_.cameraTrack.reset();
    Q_EMIT participantsChanged();
}

QCoro::Task<> ScriptedRoomClient::switchCamera(QString cameraId)
{
    // The scripted failure wins over the missing camera, and only a switch that passes both checks
    // is recorded. This call never waits at a gate.
    if (failSwitch)
        throw RoomError(*failSwitch);
    if (!hasCameraTrack())
        throw RoomError(RoomError::Kind::noDevice);
    cameraSwitches_.append(cameraId);
    co_return;
}

void ScriptedRoomClient::attachVideo(const QString& trackId, RoomVideoSink* sink)
{
    // One sink per track: a second attach replaces the first. The pointer is not owned, so a sink
    // has to be detached before it is destroyed.
    attached_.insert(trackId, sink);
    if (stillFrames.contains(trackId))
        sink->showVideoFrame(stillFrames.value(trackId));
}

void ScriptedRoomClient::detachVideo(const QString& trackId, RoomVideoSink* sink)
{
    // A late detach from a replaced sink changes nothing: attach A, attach B, detach A leaves B
    // attached.
    if (attached_.value(trackId) == sink)
        attached_.remove(trackId);
}

bool ScriptedRoomClient::sendFrame(const QString& trackId, const QImage& frame)
{
    RoomVideoSink* sink = attached_.value(trackId);
    if (!sink)
        return false;
    sink->showVideoFrame(frame);
    return true;
}

void ScriptedRoomClient::setLocal(Participant participant)
{
    local_ = std::move(participant);
    Q_EMIT participantsChanged();
}

void ScriptedRoomClient::putRemote(Participant participant)
{
    if (Participant* known = find(participant.identity))
        *known = std::move(participant);
    else
        remotes_.append(std::move(participant));
    Q_EMIT participantsChanged();
}

void ScriptedRoomClient::removeRemote(const QString& identity)
{
    // Only remote participants are looked at, and the signal goes out even when nobody matched.
    remotes_.removeIf([&](const Participant& p) { return p.identity == identity; });
    Q_EMIT participantsChanged();
}

void ScriptedRoomClient::setSpeaking(const QString& identity, bool speaking)
{
    if (Participant* known = find(identity)) {
        known->speaking = speaking;
        Q_EMIT participantsChanged();
    }
}

void ScriptedRoomClient::report(State state)
{
    setState(state);
}

// The pointer may lead into remotes_, so it holds only until that list next changes.
ScriptedRoomClient::Participant* ScriptedRoomClient::find(const QString& identity)
{
    if (local_.identity == identity)
        return &local_;
    for (Participant& p : remotes_)
        if (p.identity == identity)
            return &p;
    return nullptr;
}

void ScriptedRoomClient::setState(State state)
{
    // Repeating the current state is silent. The new state is stored before the signal, so a slot
    // that calls state() sees it.
    if (state_ == state)
        return;
    state_ = state;
    Q_EMIT stateChanged(state);
}
