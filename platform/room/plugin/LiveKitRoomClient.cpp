#include "platform/room/plugin/LiveKitRoomClient.h"

#include "platform/async/OneShot.h"
#include "platform/room/RoomError.h"
#include "platform/room/RoomVideoSink.h"
#include "platform/room/plugin/GStreamerAudioDevices.h"
#include "platform/room/plugin/GStreamerRuntime.h"
#include "platform/room/plugin/RoomIceServers.h"
#include "platform/room/plugin/RoomSignal.h"
#include "platform/room/plugin/WebRtcPeer.h"

#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QLoggingCategory>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QUuid>

#include <gst/gst.h>

Q_LOGGING_CATEGORY(logRoom, "app.zazor.client.room")

// Named, not anonymous: the room's coroutine frames hold these types.
namespace livekit_room {

// Outside the coroutines: a logging category in a coroutine frame trips
// -Wsubobject-linkage. The error's kind only: it holds no address or token.
void logFailure(const char* what, const RoomError& error)
{
    qCWarning(logRoom) << what << error.what();
}

// A camera by its id (a device path such as /dev/video0, or the name the
// system gives it), or the first camera when none is asked for.
GstElement* cameraElement(const std::optional<QString>& id)
{
    if (!GStreamerRuntime::start())
        return nullptr;
    GstElement* element = nullptr;
    GstDeviceMonitor* monitor = gst_device_monitor_new();
    gst_device_monitor_add_filter(monitor, "Video/Source", nullptr);
    GList* devices = gst_device_monitor_get_devices(monitor);
    for (GList* item = devices; item && !element; item = item->next) {
        GstDevice* device = GST_DEVICE(item->data);
        QStringList names;
        gchar* display = gst_device_get_display_name(device);
        names.append(QString::fromUtf8(display));
        g_free(display);
        if (GstStructure* props = gst_device_get_properties(device)) {
            for (const char* key : {"api.v4l2.path", "device.path", "object.path", "node.name"})
                if (const gchar* value = gst_structure_get_string(props, key))
                    names.append(QString::fromUtf8(value));
            gst_structure_free(props);
        }
        if (!id || names.contains(*id))
            element = gst_device_create_element(device, nullptr);
    }
    g_list_free_full(devices, gst_object_unref);
    gst_object_unref(monitor);
    if (!element && id && id->startsWith(QLatin1String("/dev/video")) && QFile::exists(*id)) {
        element = gst_element_factory_make("v4l2src", nullptr);
        if (element)
            g_object_set(element, "device", id->toUtf8().constData(), nullptr);
    }
    return element;
}

struct Track {
    QString sid;
    room::wire::TrackType type = room::wire::AUDIO;
    room::wire::TrackSource source = room::wire::UNKNOWN;
    bool muted = false;
    QString mid;
};

struct Member {
    QString sid;
    QString identity;
    QString name;
    QList<Track> tracks;
};

Member memberFrom(const room::wire::ParticipantInfo& info)
{
    Member member{QString::fromStdString(info.sid()), QString::fromStdString(info.identity()),
                  QString::fromStdString(info.name()), {}};
    for (const auto& track : info.tracks())
        member.tracks.append({QString::fromStdString(track.sid()), track.type(), track.source(), track.muted(),
                              QString::fromStdString(track.mid())});
    return member;
}

// A track this side publishes.
struct LocalTrack {
    QString cid;
    QString sid;
    bool muted = false;
};

// One operation at a time on one part of the room: the publishing peer's
// negotiation, or the switching of one track.
struct Turn {
    bool busy = false;
    // Settled when the holder lets go, or the connection ends.
    SharedOutcome<bool> free;
};

}  // namespace livekit_room

using namespace livekit_room;

struct LiveKitRoomClient::Impl {
    LiveKitRoomClient* q = nullptr;
    RoomEngine::Events* events = nullptr;
    Options options;
    Media media;
    // The signal connection; a rejoin opens a new one.
    std::unique_ptr<RoomSignal> signal;
    QUrl url;
    QString token;
    std::unique_ptr<WebRtcPeer> publisher;
    std::unique_ptr<WebRtcPeer> subscriber;
    State state = State::disconnected;
    bool connecting = false;
    bool rejoining = false;
    bool released = false;
    // Moves on whenever the peers of a room connection are let go (the room
    // ends or joins again): a coroutine that resumes in another generation
    // than the one it started in finds its peers gone and stops.
    quint64 generation = 0;
    RoomIceServers ice;
    Member local;
    QList<Member> remotes;
    QSet<QString> speaking;
    std::optional<LocalTrack> microphone;
    std::optional<LocalTrack> camera;
    bool cameraLive = false;
    // One-shot waits, settled where the server's message is handled: the
    // tracks announced, by client id, and the answer to the offer in flight.
    QHash<QString, SharedOutcome<std::optional<room::wire::TrackInfo>>> trackWaits;
    std::optional<SharedOutcome<std::optional<QString>>> answerWait;
    Turn negotiation;
    Turn microphoneSwitch;
    Turn cameraSwitch;
    QStringList publisherMids, subscriberMids;
    std::optional<QString> pendingOffer;
    bool answering = false;
    QHash<QString, RoomVideoSink*> sinks;

    // Whether the room behind `self` still has the connection `room` began in.
    static bool current(const QPointer<LiveKitRoomClient>& self, quint64 room)
    {
        return self && !self->d->released && self->d->generation == room;
    }

    // Lets go of a turn when the coroutine holding it ends, however it ends.
    // A turn of an earlier connection was let go when that connection was.
    class TurnHold {
    public:
        TurnHold(QPointer<LiveKitRoomClient> self, Turn Impl::*turn, quint64 room)
            : self_(std::move(self)), turn_(turn), room_(room)
        {
        }
        TurnHold(const TurnHold&) = delete;
        TurnHold& operator=(const TurnHold&) = delete;
        ~TurnHold()
        {
            if (current(self_, room_))
                letGo(self_->d.get()->*turn_);
        }

    private:
        QPointer<LiveKitRoomClient> self_;
        Turn Impl::*turn_;
        quint64 room_;
    };

    static void letGo(Turn& turn)
    {
        turn.busy = false;
        OneShot::settleLater(std::exchange(turn.free, {}), true);
    }

    // Waits until the turn is free and takes it; the caller holds it with a
    // TurnHold. Throws when the connection ended meanwhile.
    QCoro::Task<> takeTurn(Turn Impl::*which, quint64 room)
    {
        QPointer<LiveKitRoomClient> self(q);
        while ((this->*which).busy) {
            const SharedOutcome<bool> free = (this->*which).free;
            co_await free;
            if (!current(self, room))
                throw RoomError(RoomError::Kind::closed);
        }
        (this->*which).busy = true;
    }

    void setState(State next)
    {
        if (state == next)
            return;
        state = next;
        events->engineStateChanged(next);
    }

    Participant toParticipant(const Member& member) const
    {
        Participant p;
        p.identity = member.identity;
        p.name = member.name;
        p.speaking = speaking.contains(member.sid);
        for (const Track& track : member.tracks) {
            if (track.type == room::wire::AUDIO && track.source != room::wire::SCREEN_SHARE_AUDIO) {
                p.microphoneOn = !track.muted;
                break;
            }
        }
        for (const Track& track : member.tracks) {
            if (track.type == room::wire::VIDEO && track.source != room::wire::SCREEN_SHARE) {
                if (!track.muted)
                    p.cameraTrack = track.sid;
                break;
            }
        }
        return p;
    }

    // ---- Connection -------------------------------------------------------------
    void openSignal()
    {
        // Never called from the old connection's own signals: it goes here.
        signal = std::make_unique<RoomSignal>();
        QObject::connect(signal.get(), &RoomSignal::received, q,
                         [this](const room::wire::SignalResponse& response) { handle(response); });
        QObject::connect(signal.get(), &RoomSignal::lost, q, [this] { rejoin(); });
    }

    // Joins on the open signal connection and sets up the two peers.
    QCoro::Task<> join(quint64 room)
    {
        QPointer<LiveKitRoomClient> self(q);
        const room::wire::JoinResponse joined = co_await signal->join(url, token, media.answerTimeout);
        if (!current(self, room))
            throw RoomError(RoomError::Kind::closed);
        // Closed between the join and this resumption: no room to speak of.
        if (!signal->isOpen())
            throw RoomError(RoomError::Kind::unreachable);
        local = memberFrom(joined.participant());
        remotes.clear();
        speaking.clear();
        for (const auto& other : joined.other_participants())
            takeParticipant(other);
        ice = RoomIceServers::fromJoin(joined);
        publisher = makePeer(room::wire::PUBLISHER);
        subscriber = makePeer(room::wire::SUBSCRIBER);
        if (!publisher->isValid() || !subscriber->isValid())
            throw RoomError(RoomError::Kind::media);
    }

    // The connection is up: the state says so and held messages come in.
    void joined()
    {
        setState(State::connected);
        events->engineParticipantsChanged();
        signal->startDelivering();
    }

    // Joins the room again after the server asked for it or the signal
    // connection broke, and brings back the microphone and camera that were
    // on. Each attempt is bounded by the answer time-out; after the last one
    // the room ends.
    QCoro::Task<> rejoin()
    {
        if (rejoining || released || (state != State::connected && state != State::reconnecting))
            co_return;
        rejoining = true;
        const bool microphoneOn = microphone && !microphone->muted;
        const bool cameraOn = camera && cameraLive;
        const QList<std::chrono::milliseconds> pauses = media.rejoinPauses;
        signal->abort();
        dropConnection();
        const quint64 room = generation;
        setState(State::reconnecting);
        events->engineParticipantsChanged();
        QPointer<LiveKitRoomClient> self(q);
        for (const std::chrono::milliseconds pause : pauses) {
            // Always through the event loop: the old connection may be the
            // one whose signal brought the client here.
            const SharedOutcome<bool> paused;
            OneShot::settleAfter(paused, pause, true);
            co_await paused;
            if (!current(self, room))
                co_return;
            std::optional<RoomError::Kind> failure;
            try {
                openSignal();
                co_await join(room);
            } catch (const RoomError& error) {
                failure = error.kind();
                logFailure("could not join the room again:", error);
            }
            if (!current(self, room))
                co_return;
            if (!failure) {
                rejoining = false;
                joined();
                co_await restoreTracks(microphoneOn, cameraOn);
                co_return;
            }
            signal->abort();
            publisher.reset();
            subscriber.reset();
            // The server turned the client away: asking again changes nothing.
            if (*failure == RoomError::Kind::refused)
                break;
        }
        end();
    }

    QCoro::Task<> restoreTracks(bool microphoneOn, bool cameraOn)
    {
        QPointer<LiveKitRoomClient> self(q);
        try {
            if (microphoneOn)
                co_await q->setMicrophoneEnabled(true);
        } catch (const RoomError& error) {
            logFailure("could not publish the microphone again:", error);
        }
        try {
            if (self && cameraOn)
                co_await q->setCameraEnabled(true);
        } catch (const RoomError& error) {
            logFailure("could not publish the camera again:", error);
        }
    }

    // The server tells the client to leave, and whether to come back.
    void followLeave(const room::wire::LeaveRequest& leave)
    {
        using Action = room::wire::LeaveRequest;
        // Servers older than the leave's action only say whether a rejoin
        // is welcome.
        const bool comeBack =
            leave.action() == Action::RESUME || leave.action() == Action::RECONNECT || leave.can_reconnect();
        qCInfo(logRoom) << "the server ended the room connection, reason" << int(leave.reason()) << "action"
                        << int(leave.action());
        if (comeBack)
            rejoin();
        else
            end();
    }

    // ---- Peers ----------------------------------------------------------------
    std::unique_ptr<WebRtcPeer> makePeer(room::wire::SignalTarget target)
    {
        WebRtcPeer::Config config;
        config.stunServers = ice.stun;
        config.turnServers = ice.turn;
        config.loopbackOnly = media.loopbackOnly;
        // The microphone's echo is cancelled against what the receiving
        // peer plays, through a probe named for this room.
        const QString echoProbe = QStringLiteral("room-echo-probe-%1").arg(quintptr(q), 0, 16);
        if (target == room::wire::SUBSCRIBER) {
            config.makeAudioSink = media.speaker;
            config.playbackProbe = echoProbe;
        } else {
            config.audioProcessing = {options.echoCancellation, options.autoGainControl, options.noiseSuppression,
                                      options.highPassFilter};
            config.echoProbe = echoProbe;
        }
        auto peer = std::make_unique<WebRtcPeer>(config);
        QObject::connect(peer.get(), &WebRtcPeer::iceCandidate, q,
                         [this, target](int line, const QString& candidate) { sendCandidate(target, line, candidate); });
        QObject::connect(peer.get(), &WebRtcPeer::failed, q, [this] {
            qCWarning(logRoom) << "media connection failed";
            if (state == State::connected)
                setState(State::reconnecting);
        });
        QObject::connect(peer.get(), &WebRtcPeer::connected, q, [this] {
            if (state == State::reconnecting && !rejoining && signal->isOpen())
                setState(State::connected);
        });
        if (target == room::wire::SUBSCRIBER)
            QObject::connect(peer.get(), &WebRtcPeer::remoteVideoFrame, q,
                             [this](const QString& key, const QImage& frame) { showFrame(key, frame); });
        return peer;
    }

    void sendCandidate(room::wire::SignalTarget target, int line, const QString& candidate)
    {
        const QStringList& mids = target == room::wire::PUBLISHER ? publisherMids : subscriberMids;
        QJsonObject init{{QStringLiteral("candidate"), candidate}, {QStringLiteral("sdpMLineIndex"), line}};
        if (line >= 0 && line < mids.size())
            init.insert(QStringLiteral("sdpMid"), mids.at(line));
        room::wire::SignalRequest request;
        auto* trickle = request.mutable_trickle();
        trickle->set_candidateinit(QJsonDocument(init).toJson(QJsonDocument::Compact).toStdString());
        trickle->set_target(target);
        signal->send(request);
    }

    void takeCandidate(const room::wire::TrickleRequest& trickle)
    {
        const QJsonObject init =
            QJsonDocument::fromJson(QByteArray::fromStdString(trickle.candidateinit())).object();
        const QString candidate = init.value(QStringLiteral("candidate")).toString();
        if (candidate.isEmpty())
            return;
        const bool toPublisher = trickle.target() == room::wire::PUBLISHER;
        WebRtcPeer* peer = toPublisher ? publisher.get() : subscriber.get();
        if (!peer)
            return;
        int line = init.value(QStringLiteral("sdpMLineIndex")).toInt(-1);
        if (line < 0)
            line = int((toPublisher ? publisherMids : subscriberMids)
                           .indexOf(init.value(QStringLiteral("sdpMid")).toString()));
        peer->addIceCandidate(line, candidate);
    }

    void showFrame(const QString& key, const QImage& frame)
    {
        // The stream id of a LiveKit track is "<participant sid>|<track sid>".
        QString sid = key.contains(QLatin1Char('|')) ? key.section(QLatin1Char('|'), -1) : QString();
        if (sid.isEmpty()) {
            for (const Member& member : std::as_const(remotes))
                for (const Track& track : member.tracks)
                    if (track.mid == key)
                        sid = track.sid;
        }
        if (RoomVideoSink* sink = sinks.value(sid))
            sink->showVideoFrame(frame);
    }

    // ---- Server messages ------------------------------------------------------
    void handle(const room::wire::SignalResponse& response)
    {
        using R = room::wire::SignalResponse;
        switch (response.message_case()) {
        case R::kOffer:
            pendingOffer = QString::fromStdString(response.offer().sdp());
            if (!answering)
                answerSubscriber(generation);
            break;
        case R::kAnswer:
            // Only the offer in flight takes an answer; a repeated one finds
            // nobody waiting.
            if (answerWait)
                OneShot::settleLater(*std::exchange(answerWait, std::nullopt),
                             std::optional<QString>(QString::fromStdString(response.answer().sdp())));
            else
                qCInfo(logRoom) << "an answer no offer waits for was dropped";
            break;
        case R::kTrickle:
            takeCandidate(response.trickle());
            break;
        case R::kUpdate:
            for (const auto& info : response.update().participants())
                takeParticipant(info);
            events->engineParticipantsChanged();
            break;
        case R::kTrackPublished: {
            const QString cid = QString::fromStdString(response.track_published().cid());
            if (trackWaits.contains(cid))
                OneShot::settleLater(trackWaits.take(cid),
                             std::optional<room::wire::TrackInfo>(response.track_published().track()));
            break;
        }
        case R::kTrackUnpublished:
            dropLocalTrack(QString::fromStdString(response.track_unpublished().track_sid()));
            break;
        case R::kMute:
            serverMute(QString::fromStdString(response.mute().sid()), response.mute().muted());
            break;
        case R::kSpeakersChanged:
            for (const auto& speaker : response.speakers_changed().speakers()) {
                const QString sid = QString::fromStdString(speaker.sid());
                speaker.active() ? void(speaking.insert(sid)) : void(speaking.remove(sid));
            }
            events->engineParticipantsChanged();
            break;
        case R::kLeave:
            followLeave(response.leave());
            break;
        default:
            break;
        }
    }

    void takeParticipant(const room::wire::ParticipantInfo& info)
    {
        Member member = memberFrom(info);
        if (member.sid == local.sid) {
            local.name = member.name;
            return;
        }
        const auto known = std::find_if(remotes.begin(), remotes.end(),
                                        [&](const Member& m) { return m.sid == member.sid; });
        if (info.state() == room::wire::ParticipantInfo::DISCONNECTED) {
            if (known != remotes.end())
                remotes.erase(known);
            speaking.remove(member.sid);
        } else if (known != remotes.end()) {
            *known = std::move(member);
        } else {
            remotes.append(std::move(member));
        }
    }

    void dropLocalTrack(const QString& sid)
    {
        if (microphone && microphone->sid == sid) {
            microphone->muted = true;
            if (publisher)
                publisher->setAudioMuted(true);
        }
        if (camera && camera->sid == sid) {
            cameraLive = false;
            if (publisher)
                publisher->removeVideoSource();
        }
        events->engineParticipantsChanged();
    }

    void serverMute(const QString& sid, bool muted)
    {
        if (microphone && microphone->sid == sid) {
            microphone->muted = muted;
            if (publisher)
                publisher->setAudioMuted(muted);
        }
        if (camera && camera->sid == sid && muted) {
            cameraLive = false;
            if (publisher)
                publisher->removeVideoSource();
        }
        events->engineParticipantsChanged();
    }

    // Answers the server's offers for the receiving peer, one at a time and
    // the latest only.
    QCoro::Task<> answerSubscriber(quint64 room)
    {
        QPointer<LiveKitRoomClient> self(q);
        answering = true;
        while (pendingOffer && subscriber) {
            const QString offer = *std::exchange(pendingOffer, std::nullopt);
            try {
                subscriberMids = WebRtcPeer::midsOf(offer);
                co_await subscriber->setRemoteDescription(QStringLiteral("offer"), offer);
                if (!current(self, room))
                    co_return;
                const QString answer = co_await subscriber->createAnswer();
                if (!current(self, room))
                    co_return;
                room::wire::SignalRequest request;
                request.mutable_answer()->set_type("answer");
                request.mutable_answer()->set_sdp(answer.toStdString());
                signal->send(request);
            } catch (const RoomError& error) {
                logFailure("could not answer the server:", error);
            }
            if (!current(self, room))
                co_return;
        }
        answering = false;
    }

    // Offers the publishing peer's media to the server and takes its answer,
    // one offer at a time.
    QCoro::Task<> negotiatePublisher(quint64 room)
    {
        QPointer<LiveKitRoomClient> self(q);
        co_await takeTurn(&Impl::negotiation, room);
        const TurnHold hold(self, &Impl::negotiation, room);
        const QString offer = co_await publisher->createOffer();
        if (!current(self, room))
            throw RoomError(RoomError::Kind::closed);
        publisherMids = WebRtcPeer::midsOf(offer);
        const SharedOutcome<std::optional<QString>> answered;
        answerWait = answered;
        OneShot::settleAfter(answered, media.answerTimeout, std::optional<QString>());
        room::wire::SignalRequest request;
        request.mutable_offer()->set_type("offer");
        request.mutable_offer()->set_sdp(offer.toStdString());
        signal->send(request);
        const std::optional<QString> answer = co_await answered;
        if (!current(self, room))
            throw RoomError(RoomError::Kind::closed);
        if (!answer) {
            answerWait.reset();
            throw RoomError(RoomError::Kind::timeout);
        }
        co_await publisher->setRemoteDescription(QStringLiteral("answer"), *answer);
        if (!current(self, room))
            throw RoomError(RoomError::Kind::closed);
    }

    // Announces a track and waits for the server to accept it.
    QCoro::Task<LocalTrack> announce(room::wire::AddTrackRequest add, quint64 room)
    {
        QPointer<LiveKitRoomClient> self(q);
        const QString cid = QUuid::createUuid().toString(QUuid::WithoutBraces);
        add.set_cid(cid.toStdString());
        const SharedOutcome<std::optional<room::wire::TrackInfo>> accepted;
        trackWaits.insert(cid, accepted);
        OneShot::settleAfter(accepted, media.answerTimeout, std::optional<room::wire::TrackInfo>());
        room::wire::SignalRequest request;
        *request.mutable_add_track() = add;
        signal->send(request);
        const std::optional<room::wire::TrackInfo> track = co_await accepted;
        if (!current(self, room))
            throw RoomError(RoomError::Kind::closed);
        trackWaits.remove(cid);
        if (!track)
            throw RoomError(RoomError::Kind::timeout);
        co_return LocalTrack{cid, QString::fromStdString(track->sid()), false};
    }

    // Announces a track, then offers the media that carry it.
    QCoro::Task<LocalTrack> publish(room::wire::AddTrackRequest add, quint64 room)
    {
        const LocalTrack track = co_await announce(std::move(add), room);
        co_await negotiatePublisher(room);
        co_return track;
    }

    void sendMute(const QString& sid, bool muted)
    {
        room::wire::SignalRequest request;
        request.mutable_mute()->set_sid(sid.toStdString());
        request.mutable_mute()->set_muted(muted);
        signal->send(request);
    }

    // The connection that local media operations start in.
    quint64 requireRoom() const
    {
        if (released || !publisher || state == State::disconnected)
            throw RoomError(RoomError::Kind::closed);
        return generation;
    }

    // Lets go of this connection's peers (which stops all media and releases
    // every device) and of its people. Every wait of the connection wakes,
    // finds the generation moved on and stops before touching a peer.
    void dropConnection()
    {
        ++generation;
        publisher.reset();
        subscriber.reset();
        microphone.reset();
        camera.reset();
        cameraLive = false;
        speaking.clear();
        for (const auto& wait : std::as_const(trackWaits))
            OneShot::settleLater(wait, std::optional<room::wire::TrackInfo>());
        trackWaits.clear();
        if (answerWait)
            OneShot::settleLater(*std::exchange(answerWait, std::nullopt), std::optional<QString>());
        for (Turn* turn : {&negotiation, &microphoneSwitch, &cameraSwitch})
            letGo(*turn);
        pendingOffer.reset();
        answering = false;
    }

    // The room is over from the server's side or the connection is gone.
    void end()
    {
        signal->abort();
        dropConnection();
        rejoining = false;
        setState(State::disconnected);
        events->engineParticipantsChanged();
    }
};

LiveKitRoomClient::Media LiveKitRoomClient::Media::desktop(RoomAudioDevices& devices)
{
    Media media;
    auto* desktop = dynamic_cast<GStreamerAudioDevices*>(&devices);
    media.microphone = [desktop]() -> GstElement* {
        if (desktop)
            return desktop->createSource();
        return GStreamerRuntime::start() ? gst_element_factory_make("autoaudiosrc", nullptr) : nullptr;
    };
    media.speaker = [desktop]() -> GstElement* {
        if (desktop)
            return desktop->createSink();
        return GStreamerRuntime::start() ? gst_element_factory_make("autoaudiosink", nullptr) : nullptr;
    };
    media.camera = cameraElement;
    return media;
}

LiveKitRoomClient::LiveKitRoomClient(Options options, Media media, Events& events, QObject* parent)
    : QObject(parent), d(std::make_unique<Impl>())
{
    d->q = this;
    d->events = &events;
    d->options = std::move(options);
    d->media = std::move(media);
    d->openSignal();
}

LiveKitRoomClient::~LiveKitRoomClient()
{
    // Closing the window mid-call: tell the server, stop the media, close.
    // Operations still waiting wake later and find the room gone.
    d->released = true;
    d->signal->abort();
    d->dropConnection();
}

QCoro::Task<> LiveKitRoomClient::connectTo(QUrl url, QString token)
{
    if (d->released || d->connecting || d->state != State::disconnected)
        throw RoomError(RoomError::Kind::closed);
    QPointer<LiveKitRoomClient> self(this);
    d->connecting = true;
    d->url = std::move(url);
    d->token = std::move(token);
    d->setState(State::connecting);
    try {
        co_await d->join(d->generation);
    } catch (const RoomError& error) {
        if (self) {
            d->connecting = false;
            if (!d->released)
                d->end();
        }
        logFailure("join failed:", error);
        throw;
    }
    d->connecting = false;
    d->joined();
}

QCoro::Task<> LiveKitRoomClient::disconnectFrom()
{
    if (d->released)
        co_return;
    d->released = true;
    QPointer<LiveKitRoomClient> self(this);
    d->dropConnection();
    co_await d->signal->leave();
    if (!self)
        co_return;
    d->setState(State::disconnected);
    d->events->engineParticipantsChanged();
}

RoomEngine::State LiveKitRoomClient::state() const
{
    return d->state;
}

RoomEngine::Participant LiveKitRoomClient::localParticipant() const
{
    Participant p;
    p.identity = d->local.identity;
    p.name = d->local.name;
    p.speaking = d->speaking.contains(d->local.sid);
    p.microphoneOn = d->microphone && !d->microphone->muted;
    if (d->camera && d->cameraLive)
        p.cameraTrack = d->camera->sid;
    return p;
}

QList<RoomEngine::Participant> LiveKitRoomClient::remoteParticipants() const
{
    QList<Participant> list;
    for (const Member& member : std::as_const(d->remotes))
        list.append(d->toParticipant(member));
    return list;
}

QCoro::Task<> LiveKitRoomClient::setMicrophoneEnabled(bool on)
{
    const quint64 room = d->requireRoom();
    QPointer<LiveKitRoomClient> self(this);
    // A second switch (a double click) waits for the first and then finds
    // the track as the first left it.
    co_await d->takeTurn(&Impl::microphoneSwitch, room);
    const Impl::TurnHold hold(self, &Impl::microphoneSwitch, room);
    if (d->microphone) {
        if (d->microphone->muted != !on) {
            d->publisher->setAudioMuted(!on);
            d->microphone->muted = !on;
            d->sendMute(d->microphone->sid, !on);
            d->events->engineParticipantsChanged();
        }
        co_return;
    }
    if (!on)
        co_return;
    if (!d->publisher->hasAudioSource()) {
        GstElement* source = d->media.microphone ? d->media.microphone() : nullptr;
        if (!source)
            throw RoomError(RoomError::Kind::noDevice);
        if (!d->publisher->addAudioSource(source, d->options.dtx))
            throw RoomError(RoomError::Kind::media);
    }
    room::wire::AddTrackRequest add;
    add.set_name("microphone");
    add.set_type(room::wire::AUDIO);
    add.set_source(room::wire::MICROPHONE);
    // Plain Opus is sent: the encoder adds no redundancy.
    add.set_disable_red(true);
    const LocalTrack track = co_await d->publish(add, room);
    if (!Impl::current(self, room))
        throw RoomError(RoomError::Kind::closed);
    d->publisher->setAudioMuted(false);
    d->microphone = track;
    d->events->engineParticipantsChanged();
}

QCoro::Task<> LiveKitRoomClient::setCameraEnabled(bool on)
{
    const quint64 room = d->requireRoom();
    QPointer<LiveKitRoomClient> self(this);
    co_await d->takeTurn(&Impl::cameraSwitch, room);
    const Impl::TurnHold hold(self, &Impl::cameraSwitch, room);
    if (!on) {
        if (d->camera && d->cameraLive) {
            // Stopping the source releases the camera; the track stays muted.
            d->publisher->removeVideoSource();
            d->cameraLive = false;
            d->sendMute(d->camera->sid, true);
            d->events->engineParticipantsChanged();
        }
        co_return;
    }
    if (d->cameraLive)
        co_return;
    GstElement* source = d->media.camera ? d->media.camera(d->options.cameraId) : nullptr;
    if (!source)
        throw RoomError(RoomError::Kind::noDevice);
    const QSize size = d->options.captureSize;
    if (!d->publisher->setVideoSource(source, size, d->options.frameRate, d->options.maxVideoBitrate))
        throw RoomError(RoomError::Kind::media);
    if (d->camera) {
        d->cameraLive = true;
        d->sendMute(d->camera->sid, false);
        d->events->engineParticipantsChanged();
        co_return;
    }
    room::wire::AddTrackRequest add;
    add.set_name("camera");
    add.set_type(room::wire::VIDEO);
    add.set_source(room::wire::CAMERA);
    add.set_width(uint32_t(size.width()));
    add.set_height(uint32_t(size.height()));
    // One layer: the encoder sends a single stream at the capture size.
    auto* layer = add.add_layers();
    layer->set_quality(2);
    layer->set_width(uint32_t(size.width()));
    layer->set_height(uint32_t(size.height()));
    layer->set_bitrate(uint32_t(std::clamp<qint64>(d->options.maxVideoBitrate, 0, UINT32_MAX)));
    try {
        const LocalTrack track = co_await d->publish(add, room);
        if (!Impl::current(self, room))
            throw RoomError(RoomError::Kind::closed);
        d->camera = track;
        d->cameraLive = true;
    } catch (...) {
        // The source goes with a publication that failed; a connection that
        // ended took it along with its peer.
        if (Impl::current(self, room))
            d->publisher->removeVideoSource();
        throw;
    }
    d->events->engineParticipantsChanged();
}

bool LiveKitRoomClient::hasCameraTrack() const
{
    return d->camera && d->cameraLive;
}

QCoro::Task<> LiveKitRoomClient::switchCamera(QString cameraId)
{
    d->requireRoom();
    if (!hasCameraTrack())
        throw RoomError(RoomError::Kind::noDevice);
    GstElement* source = d->media.camera ? d->media.camera(cameraId) : nullptr;
    if (!source)
        throw RoomError(RoomError::Kind::noDevice);
    if (!d->publisher->setVideoSource(source, d->options.captureSize, d->options.frameRate,
                                      d->options.maxVideoBitrate))
        throw RoomError(RoomError::Kind::media);
    d->options.cameraId = cameraId;
    co_return;
}

void LiveKitRoomClient::attachVideo(const QString& trackId, RoomVideoSink* sink)
{
    d->sinks.insert(trackId, sink);
}

void LiveKitRoomClient::detachVideo(const QString& trackId, RoomVideoSink* sink)
{
    if (d->sinks.value(trackId) == sink)
        d->sinks.remove(trackId);
}
