/*
 * Runs one call at a time, from start or answer to its end, as coroutines over the service client
 * and a room. startCall and answer go through connect, join and attachRoom to restoreMedia. join
 * also starts monitorCall, which polls the service and brings back a waiting or dropped connection
 * through connect or migrateMedia. endCall, shutDown and resetForAccount take the call down. The
 * object, call, room or account may change during a co_await, so steps compare ids and counters
 * afterwards and give up when these have moved on.
 */
#include "DozudOru/calls/TalkCalls.h"

#include "DozudOru/app/UserDefaults.h"
#include "DozudOru/calls/TalkCallRules.h"
#include "api/client/APIError.h"
#include "l10n/generated/Talk.h"
#include "platform/clock/SystemClock.h"
#include "platform/room/RoomModule.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLoggingCategory>
#include <QtCore/QPointer>
#include <QtCore/QSettings>

namespace talk_calls {
Q_LOGGING_CATEGORY(log, "app.zazor.client.talk")

// The call or room a step started for is gone.
struct Cancelled : std::exception {
    const char* what() const noexcept override { return "call cancelled"; }
};

// No room builder was given to this controller.
struct NoRoomClient : std::exception {
    const char* what() const noexcept override { return "no room client"; }
};

// The log names a failure by its kind only: never an address, a token or
// a call's id.
void logFailure(const char* what, std::exception_ptr failure)
{
    qCCritical(log, "%s failed: %s", what, qUtf8Printable(TalkCallRules::failureKind(failure)));
}

// Disconnects a released room and lets it go once that finished.
QCoro::Task<> drop(std::unique_ptr<RoomClient> room)
{
    // Null is accepted, so callers can pass on whatever detachRoom or a move out of room_ gave
    // them.
    if (!room)
        co_return;
    co_await room->disconnectFrom();
    // The coroutine owns the room through its parameter while it waits. Deletion is left to the
    // event loop because the room's own code may still be on the stack when this resumes.
    room.release()->deleteLater();
}

}  // namespace talk_calls

// Named one by one: a namespace-wide using would reach the next sources
// of a unity batch.
using Components::Schemas::TalkCall;
using Components::Schemas::TalkCallStatus;
using Components::Schemas::TalkJoin;
using Components::Schemas::TalkPerson;
using Components::Schemas::TalkRecording;
using Components::Schemas::TalkRecordingState;
using Components::Schemas::TalkThread;

TalkCalls::TalkCalls(QObject* parent) : TalkCalls(Environment(), parent) {}

TalkCalls::TalkCalls(Environment environment, QObject* parent) : QObject(parent), environment_(std::move(environment))
{
    // Clock, defaults, audio and media fall back to the shared ones. The room builder has no
    // fallback here: without it a call gets as far as attachRoom, which throws NoRoomClient.
    if (!environment_.clock)
        environment_.clock = &SystemClock::shared();
    if (!environment_.defaults)
        environment_.defaults = &UserDefaults::standard();
    if (!environment_.audio)
        environment_.audio = &RoomAudioDevices::system();
    if (!environment_.media)
        environment_.media = &CallMediaAccess::system();
    rearCamera_ = defaults().value(QStringLiteral("talk.rearCamera")).toBool();
    speaker_ = defaults().value(QStringLiteral("talk.speaker")).toBool();
}

TalkCalls::~TalkCalls() = default;

TalkCalls& TalkCalls::shared()
{
    // Made on first use and not destroyed by this function, so the aboutToQuit connection does the
    // cleaning up that a destructor would otherwise do.
    static TalkCalls* calls = [] {
        TalkCalls::Environment environment;
        environment.rooms = RoomModule::factory();
        auto* made = new TalkCalls(environment);
        // The call ends with the program: tracks, devices and socket are let go.
        if (QCoreApplication* application = QCoreApplication::instance())
            QObject::connect(application, &QCoreApplication::aboutToQuit, made, &TalkCalls::shutDown);
        return made;
    }();
    return *calls;
}

Clock& TalkCalls::clock() const
{
    return *environment_.clock;
}

QSettings& TalkCalls::defaults() const
{
    return *environment_.defaults;
}

void TalkCalls::setMinimized(bool minimized)
{
    assign(minimized_, minimized);
}

// ---- Starting, answering, ending ---------------------------------------------------

QCoro::Task<> TalkCalls::startCall(TalkThread thread, bool video, std::optional<TalkCall> existing)
{
    if (current_ || !client)
        co_return;
    const QPointer<TalkCalls> self(this);
    // resetForAccount raises this counter, so a different value after a wait means that the
    // account has changed.
    const int epoch = accountEpoch_;
    TalkCall record;
    // With a record at hand the call is joined as it is, and the service is not asked to start
    // one.
    if (existing) {
        record = *existing;
    } else {
        // A copy, because resetForAccount may empty the member while the request is under way.
        const ZazorClient api = *client;
        bool failed = false;
        try {
            record = co_await api.startTalkCall(thread.id, video);
        } catch (const std::exception&) {
            failed = true;
        }
        if (!self)
            co_return;
        if (failed) {
            // The failure is shown only if the account is the same and no other call became
            // current during the wait; otherwise the notice would land on the wrong call.
            if (epoch == accountEpoch_ && !current_) {
                setNotice(L10n::Talk::Call::failed());
                resetCall();
            }
            co_return;
        }
        if (epoch != accountEpoch_ || current_)
            co_return;
    }
    noteNames(thread);
    // The call counts as a video call only if the caller asked for video and the service's record
    // has it too.
    assign(current_, std::optional<Current>(Current{record.id, thread.id, TalkCallRules::callUUID(record.id),
                                                    thread.peer ? thread.peer->name : thread.title,
                                                    video && record.video, true}));
    setStatus(Status::connecting());
    setMinimized(false);

    std::exception_ptr failure;
    try {
        // The false travels down to restoreMedia, so a newly started call begins with microphone
        // and camera off.
        co_await connect(false);
    } catch (...) {
        // C++ does not allow co_await inside a handler, so the exception is kept until endCall can
        // be awaited below.
        failure = std::current_exception();
    }
    // A failure of a call that has ended or been replaced meanwhile stays silent. That covers the
    // Cancelled exceptions thrown further down for the same reason.
    if (!failure || !self || epoch != accountEpoch_ || !isCurrent(record.id))
        co_return;
    talk_calls::logFailure("start call", failure);
    setNotice(TalkCallRules::failureText(failure));
    co_await endCall(false);
}

void TalkCalls::answer()
{
    if (current_)
        answer(current_->callId);
}

QCoro::Task<> TalkCalls::answer(QString callId)
{
    // The id guards against an answer that arrives late, when its call is over or another has
    // taken its place.
    if (!isCurrent(callId))
        co_return;
    const QPointer<TalkCalls> self(this);
    setStatus(Status::connecting());
    std::exception_ptr failure;
    try {
        co_await connect(false);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure || !self || !isCurrent(callId))
        co_return;
    talk_calls::logFailure("answer", failure);
    setNotice(TalkCallRules::failureText(failure));
    co_await endCall(false);
}

void TalkCalls::hangUp()
{
    if (!current_)
        return;
    // Only an incoming call that still rings is declined. An answered call is left, and so is an
    // outgoing one at whatever stage.
    endCall(status_ == Status::ringing() && !current_->outgoing);
}

QCoro::Task<> TalkCalls::endCall(bool decline)
{
    // Without a call or a client there is nobody to inform, so only the local state is cleared.
    if (!current_ || !client) {
        resetCall();
        co_return;
    }
    const QPointer<TalkCalls> self(this);
    const QString callId = current_->callId;
    const ZazorClient api = *client;
    // detachRoom also stops the monitor, which could otherwise find the call without a room and
    // join again while the service is being told.
    co_await talk_calls::drop(detachRoom());
    try {
        if (decline)
            co_await api.declineTalkCall(callId);
        else
            co_await api.leaveTalkCall(callId);
    } catch (const std::exception&) {
        // The call ends here whatever the service answers.
    }
    // The waits above leave time for another call to become current, and that one must not be
    // reset.
    if (self && isCurrent(callId))
        resetCall();
}

void TalkCalls::shutDown()
{
    if (!current_)
        return;
    // Quitting asks the service for nothing: the call's end reaches the
    // others as the room loses this participant.
    // Destroying the room stops its tracks, lets the devices go and closes
    // its socket at once; the program may not live to finish a disconnect.
    std::unique_ptr<RoomClient> room = detachRoom();
    resetCall();
    room.reset();
}

// ---- Resets ----------------------------------------------------------------------------

std::unique_ptr<RoomClient> TalkCalls::detachRoom()
{
    // Disconnecting signals does not recall events already queued; the raised generation makes
    // those fail the token test in listen(). Setting monitor_ to 0 ends the polling loop at its
    // next check.
    ++generation_;
    monitor_ = 0;
    std::unique_ptr<RoomClient> room = std::move(room_);
    if (room)
        room->disconnect(this);
    return room;
}

void TalkCalls::resetCall()
{
    // Clears the state only and leaves room_ alone; letting go of the room is detachRoom's part.
    ++generation_;
    monitor_ = 0;
    assign(recordingState_, std::optional<TalkRecordingState>());
    assign(recordingConsentRequired_, false);
    assign(callActive_, false);
    mediaEpoch_ = 0;
    assign(current_, std::optional<Current>());
    if (!tiles_.isEmpty()) {
        tiles_.clear();
        Q_EMIT changed();
    }
    // Connecting doubles as the status at rest. Whether there is a call at all is told by
    // current_.
    setStatus(Status::connecting());
    assign(micOn_, false);
    assign(cameraOn_, false);
    assign(cameraAllowed_, false);
    assign(endsAt_, std::optional<QDateTime>());
    setMinimized(false);
}

void TalkCalls::release(std::unique_ptr<RoomClient> room)
{
    // Not awaited: the disconnect finishes in the background and the caller goes on at once.
    talk_calls::drop(std::move(room));
}

void TalkCalls::resetForAccount()
{
    // Raised before anything else, so that a startCall still waiting under the old account
    // discards its result.
    ++accountEpoch_;
    // An attempt still winding down no longer finds its own id here, so it cannot clear the id of
    // a later one.
    connectionId_.reset();
    std::unique_ptr<RoomClient> room = detachRoom();
    client.reset();
    userId.reset();
    deviceId.reset();
    setNotice(std::nullopt);
    resetCall();
    release(std::move(room));
}

// ---- Connecting --------------------------------------------------------------------------

QCoro::Task<> TalkCalls::connect(bool restoreMedia)
{
    // A second caller returns at once, without an error and without waiting for the attempt under
    // way.
    if (isConnecting())
        co_return;
    const QUuid attempt = QUuid::createUuid();
    connectionId_ = attempt;
    const QPointer<TalkCalls> self(this);
    std::exception_ptr failure;
    try {
        // Thrown inside the try so that this exit also clears connectionId_ below.
        if (!current_ || !client)
            throw talk_calls::Cancelled();
        co_await join(current_->callId, restoreMedia);
    } catch (...) {
        failure = std::current_exception();
    }
    // Only the attempt that set the id may clear it; after an account reset the id may belong to a
    // newer attempt.
    if (self && connectionId_ == attempt)
        connectionId_.reset();
    if (failure)
        std::rethrow_exception(failure);
}

void TalkCalls::storeRecording(TalkRecordingState state)
{
    // Copied out first, because state is moved from on the next line and consent is worked out
    // from the recording.
    const std::optional<TalkRecording> recording = state.recording;
    assign(recordingState_, std::optional<TalkRecordingState>(std::move(state)));
    assign(recordingConsentRequired_, recordingConsentNeeded(recording));
}

QCoro::Task<> TalkCalls::join(QString callId, bool restoreMedia)
{
    const QPointer<TalkCalls> self(this);
    const ZazorClient api = *client;
    // The monitor starts before the join, so it is there to try again if the join stops for
    // consent or a busy server. A nonzero monitor_ means that one runs already, as when the
    // monitor itself reconnects. The fresh serial makes an older loop that wakes up late see a
    // foreign token and stop.
    if (!monitor_) {
        monitor_ = ++monitorSerial_;
        monitorCall(callId, monitor_);
        if (!self)
            co_return;
    }
    TalkRecordingState state = co_await api.talkRecording(callId);
    if (!self || !isCurrent(callId))
        throw talk_calls::Cancelled();
    storeRecording(std::move(state));
    // Waiting for consent is not a failure: the join ends without a room, and updateRecording
    // connects again once consent is given.
    if (recordingConsentRequired_) {
        setStatus(Status::connecting());
        co_return;
    }

    TalkJoin joined;
    QString refusal;
    try {
        joined = co_await api.joinTalkCall(callId, deviceId.value_or(api.platform()));
    } catch (const ZazorClient::APIError& error) {
        if (!self || !isCurrent(callId))
            throw talk_calls::Cancelled();
        // These two refusals are handled below; other errors go on to the caller of connect.
        if (error.code != u"talk_recording_consent" && error.code != u"talk_busy")
            throw;
        refusal = error.code;
    } catch (const std::exception&) {
        if (!self || !isCurrent(callId))
            throw talk_calls::Cancelled();
        throw;
    }
    if (refusal == u"talk_recording_consent") {
        // Recording may have begun between the first check and the join, so its state is read
        // again.
        TalkRecordingState fresh = co_await api.talkRecording(callId);
        if (!self || !isCurrent(callId))
            throw talk_calls::Cancelled();
        assign(recordingState_, std::optional<TalkRecordingState>(std::move(fresh)));
        // Set outright instead of worked out as in storeRecording: the service has just refused
        // for lack of consent, whatever the fetched state suggests.
        assign(recordingConsentRequired_, true);
        setStatus(Status::connecting());
        co_return;
    }
    if (!refusal.isEmpty()) {
        // The call server is busy: the monitor joins again.
        setStatus(Status::connecting());
        // Connecting with no room is the condition under which monitorCall calls connect again.
        co_return;
    }
    if (!isCurrent(callId))
        throw talk_calls::Cancelled();
    co_await attachRoom(callId, std::move(joined), restoreMedia);
}

RoomClient::Options TalkCalls::roomOptions(const TalkJoin& joined) const
{
    RoomClient::Options options;
    const QString saved = defaults().value(QStringLiteral("talk.camera")).toString();
    for (const CallCamera& camera : environment_.media->cameras()) {
        // A saved camera counts only while it is among those present. Otherwise the default camera
        // is used, and with none the option stays empty.
        if (!saved.isEmpty() && camera.id == saved)
            options.cameraId = camera.id;
    }
    if (!options.cameraId) {
        if (const std::optional<CallCamera> camera = environment_.media->defaultCamera())
            options.cameraId = camera->id;
    }
    options.captureSize = TalkCallRules::captureSize(joined.videoMaxHeight);
    // From kilobits to bits: 1500 becomes 1 500 000.
    options.maxVideoBitrate = joined.videoMaxKbps * 1000;
    return options;
}

QCoro::Task<> TalkCalls::attachRoom(QString callId, TalkJoin joined, bool restoreMedia)
{
    const QPointer<TalkCalls> self(this);
    // Events of the previous room turn stale here, while those of the new room carry this token.
    const int token = ++generation_;
    // Kept for the monitor, which rebuilds the media when the service reports a higher epoch. A
    // missing one counts as 0.
    mediaEpoch_ = joined.call.mediaEpoch.value_or(0);
    assign(callActive_, joined.call.status == TalkCallStatus::active);
    std::unique_ptr<RoomClient> built = environment_.rooms ? environment_.rooms(roomOptions(joined)) : nullptr;
    if (!built)
        throw talk_calls::NoRoomClient();
    // Connected before connectTo, so that state changes during the connection are heard. The old
    // room is let go only after the new one exists, so a failed build leaves room_ as it was.
    listen(*built, token);
    release(std::move(room_));
    room_ = std::move(built);
    assign(cameraAllowed_, joined.video);
    assign(endsAt_, std::optional<QDateTime>(joined.call.endsAt));

    // Watches this very room: room_ may hold another by the end of the wait, and the pointer turns
    // null if the room is destroyed.
    const QPointer<RoomClient> room(room_.get());
    std::exception_ptr refused;
    try {
        co_await room->connectTo(QUrl(joined.url), joined.token);
    } catch (...) {
        refused = std::current_exception();
    }
    if (refused) {
        // A room that never connected is let go at once, so that the
        // monitor's next pass joins again instead of waiting on it.
        if (self && room && room_.get() == room) {
            ++generation_;
            room->disconnect(this);
            release(std::move(room_));
        }
        std::rethrow_exception(refused);
    }
    // The connection succeeded but came too late, for instance after a hang-up raised the
    // generation. The room is let go only if it is still the one in room_.
    if (!self || !room || generation_ != token || !isCurrent(callId)) {
        if (self && room && room_.get() == room)
            release(detachRoom());
        throw talk_calls::Cancelled();
    }
    setStatus(Status::connected());
    co_await this->restoreMedia(restoreMedia, joined.video);
}

QCoro::Task<> TalkCalls::restoreMedia(bool restore, bool videoAllowed)
{
    const QPointer<TalkCalls> self(this);
    const QPointer<RoomClient> room(room_.get());
    const int token = generation_;
    // The microphone comes back only if it was on before and permission is already granted; this
    // step does not ask for permission.
    const bool mic = restore && micOn_ &&
                     environment_.media->microphonePermission() == CallMediaAccess::Permission::granted;
    assign(micOn_, mic);
    restoreAudioDevices();
    try {
        // A device that refuses does not end the call: the exception is dropped and the
        // participant stays connected.
        co_await room->setMicrophoneEnabled(mic);
    } catch (const std::exception&) {
    }
    if (!self || !room || generation_ != token)
        co_return;
    if (restore && videoAllowed && cameraOn_ && environment_.media->cameraAuthorised()) {
        try {
            co_await room->setCameraEnabled(true);
        } catch (const std::exception&) {
        }
        if (!self || !room || generation_ != token)
            co_return;
    } else {
        assign(cameraOn_, false);
        // Tells the user why there is no picture when the call was meant to have video but the
        // join did not allow it.
        if (!videoAllowed && current_ && current_->video)
            setNotice(L10n::Talk::Call::noVideo());
    }
    rebuildTiles();
}

// ---- Room events ---------------------------------------------------------------------------

void TalkCalls::listen(RoomClient& room, int token)
{
    // Queued: the room reports on its own threads; the state is the main
    // thread's. Events of a room let go of meanwhile fail the token test.
    QObject::connect(
        &room, &RoomClient::stateChanged, this,
        [this, token](RoomClient::State state) {
            if (generation_ == token)
                followRoomState(state);
        },
        Qt::QueuedConnection);
    QObject::connect(
        &room, &RoomClient::participantsChanged, this,
        [this, token] {
            if (generation_ == token)
                rebuildTiles();
        },
        Qt::QueuedConnection);
}

void TalkCalls::followRoomState(RoomClient::State state)
{
    switch (state) {
    case RoomClient::State::connected:
        setStatus(Status::connected());
        break;
    case RoomClient::State::reconnecting:
        setStatus(Status::reconnecting());
        break;
    case RoomClient::State::disconnected:
        // While connecting, a disconnect belongs to the attempt, which reports its own failure.
        // Later it shows as reconnecting, and that status together with a disconnected room is
        // what makes the monitor rebuild the media.
        if (room_ && status_ != Status::connecting())
            setStatus(Status::reconnecting());
        break;
    case RoomClient::State::connecting:
        break;
    }
}

void TalkCalls::rebuildTiles()
{
    QList<Tile> tiles;
    if (room_) {
        const RoomClient::Participant local = room_->localParticipant();
        // The local participant must come first: the stage takes the first tile as the user's own,
        // and focusedIndex skips it.
        tiles.append({local.identity, L10n::Talk::you(), local.cameraTrack, local.speaking, !local.microphoneOn});
        for (const RoomClient::Participant& remote : room_->remoteParticipants()) {
            // A name noted from the thread is preferred to the one the room reports.
            const QString name = names_.contains(remote.identity) ? names_.value(remote.identity) : remote.name;
            tiles.append({remote.identity, name, remote.cameraTrack, remote.speaking, !remote.microphoneOn});
        }
    }
    tiles_ = std::move(tiles);
    Q_EMIT changed();
}

// ---- The monitor and the media rebuild ---------------------------------------------------

QCoro::Task<> TalkCalls::monitorCall(QString callId, int token)
{
    const QPointer<TalkCalls> self(this);
    Clock& clock = this->clock();
    while (monitoring(self, token, callId)) {
        if (client) {
            const ZazorClient api = *client;
            std::optional<TalkCall> record;
            try {
                // A failed request leaves the record empty and the pass does nothing more, so a
                // gap in the network does not end the call.
                record = co_await api.talkCall(callId);
            } catch (const std::exception&) {
            }
            if (!monitoring(self, token, callId))
                co_return;
            if (record) {
                handleCallUpdate(*record);
                // Tested again after handling the update, so that the pass does not go on for a
                // call that was reset there.
                if (record->status == TalkCallStatus::ended || !monitoring(self, token, callId))
                    co_return;
                assign(callActive_, record->status == TalkCallStatus::active);
                std::optional<TalkRecordingState> state;
                try {
                    state = co_await api.talkRecording(callId);
                } catch (const std::exception&) {
                }
                if (!monitoring(self, token, callId))
                    co_return;
                // If the request failed, the last known state stays and consent is worked out from
                // that.
                if (state)
                    assign(recordingState_, state);
                assign(recordingConsentRequired_,
                       recordingConsentNeeded(recordingState_ ? recordingState_->recording : std::nullopt));
                // Both conditions are needed: a room that is still reconnecting by itself is left
                // to finish.
                const bool dropped = status_ == Status::reconnecting() && room_ &&
                                     room_->state() == RoomClient::State::disconnected;
                // A joined epoch of 2 against 3 in the record means a rebuild even if the room
                // looks healthy.
                if (room_ && (mediaEpoch_ < record->mediaEpoch.value_or(0) || dropped)) {
                    co_await migrateMedia();
                } else if (!recordingConsentRequired_ && !room_ && status_ == Status::connecting() && !migrating_) {
                    try {
                        // This is the retry after a busy server or a failed join. A failure shows
                        // no notice here, as the next pass tries again after the poll interval.
                        co_await connect(true);
                    } catch (...) {
                    }
                }
                if (!monitoring(self, token, callId))
                    co_return;
            }
        }
        try {
            co_await clock.sleep(pollInterval);
        } catch (const Clock::Stopped&) {
            co_return;
        }
    }
}

bool TalkCalls::monitoring(const QPointer<TalkCalls>& self, int token, const QString& callId)
{
    // self is tested first because the other two checks read through it, and the object may be
    // gone after a wait.
    return self && self->monitor_ == token && self->isCurrent(callId);
}

QCoro::Task<> TalkCalls::migrateMedia()
{
    if (migrating_ || isConnecting() || !current_)
        co_return;
    const QPointer<TalkCalls> self(this);
    const QString callId = current_->callId;
    // Without this flag the waits below, with no room and the status at connecting, would look to
    // monitorCall like a call that needs joining.
    migrating_ = true;
    // Silences the old room as detachRoom does, but leaves monitor_ alone: the monitor is awaiting
    // this very function and must carry on afterwards.
    ++generation_;
    setStatus(Status::connecting());
    std::unique_ptr<RoomClient> old = std::move(room_);
    if (old)
        old->disconnect(this);
    co_await talk_calls::drop(std::move(old));
    if (!self)
        co_return;
    std::exception_ptr failure;
    try {
        // micOn_ and cameraOn_ were not reset on the way, so true brings back the devices that
        // were on, as far as permissions and the new join allow.
        co_await connect(true);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (failure) {
        if (isCurrent(callId))
            setNotice(TalkCallRules::failureText(failure));
        ++generation_;
        std::unique_ptr<RoomClient> half = std::move(room_);
        if (half)
            half->disconnect(this);
        co_await talk_calls::drop(std::move(half));
        if (!self)
            co_return;
    }
    migrating_ = false;
}

// ---- Names and consent -----------------------------------------------------------------

void TalkCalls::noteNames(const TalkThread& thread)
{
    // Names are added or overwritten but not removed here, so a member who has since left the
    // thread still has a name on their tile.
    for (const TalkPerson& member : thread.members)
        names_.insert(member.id, member.name);
}

bool TalkCalls::recordingConsentNeeded(const std::optional<TalkRecording>& recording) const
{
    return TalkCallRules::consentNeeded(recording, userId.value_or(QString()));
}

QCoro::Task<> TalkCalls::updateRecording(QString action)
{
    if (!client || !current_)
        co_return;
    const QPointer<TalkCalls> self(this);
    const ZazorClient api = *client;
    const QString callId = current_->callId;
    // An error from either request goes to the caller, with the local recording state untouched.
    co_await api.updateTalkRecording(callId, action);
    // Read back from the service instead of being inferred from the action.
    TalkRecordingState state = co_await api.talkRecording(callId);
    if (!self || !isCurrent(callId))
        co_return;
    storeRecording(std::move(state));
    // With no room, the join had stopped to wait for consent. Connecting now saves waiting for the
    // monitor's next pass.
    if (action == u"consent" && !room_)
        co_await connect(true);
}
