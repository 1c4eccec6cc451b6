/*
 * Runs a room call over one signalling connection and two WebRTC peers, the publisher for local
 * media and the subscriber for remote media. connectTo joins, builds both peers and then starts
 * the flow of server messages into Impl::handle. That method updates the members and tracks, or
 * stores a reply and emits a signal that wakes the coroutine waiting for it. Publishing a track
 * means announcing it, waiting for the server's id, and then running an offer and answer exchange.
 * The client can be destroyed or released during any wait, so coroutines check a QPointer and
 * mostly the released flag before they touch it again.
 */
#include "platform/room/LiveKitRoomClient.h"

#include "platform/room/GStreamerAudioDevices.h"
#include "platform/room/GStreamerRuntime.h"
#include "platform/room/RoomError.h"
#include "platform/room/RoomSignal.h"
#include "platform/room/WebRtcPeer.h"

#include <QCoro/QCoroSignal>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QLoggingCategory>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QUuid>
#include <QtMultimedia/QVideoSink>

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
    // The monitor is never started, so asking it for devices probes the hardware for this one
    // list.
    gst_device_monitor_add_filter(monitor, "Video/Source", nullptr);
    GList* devices = gst_device_monitor_get_devices(monitor);
    for (GList* item = devices; item && !element; item = item->next) {
        GstDevice* device = GST_DEVICE(item->data);
        // Collects each name the device may be known by, because a stored id can be the display
        // name or one of several properties, depending on which system component listed the
        // camera.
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
        // Without an id the first device matches. If a matching device gives no element, the loop
        // goes on to the next match.
        if (!id || names.contains(*id))
            element = gst_device_create_element(device, nullptr);
    }
    // The list holds a reference to each device, so both the list and its items are released. The
    // element made above is an object of its own and outlives them.
    g_list_free_full(devices, gst_object_unref);
    gst_object_unref(monitor);
    // A device path may exist without the monitor having listed it under that name. Then
    // /dev/video2, say, is opened directly, while a camera name that matched nothing ends in a
    // null result.
    if (!element && id && id->startsWith(QLatin1String("/dev/video")) && QFile::exists(*id)) {
        element = gst_element_factory_make("v4l2src", nullptr);
        if (element)
            g_object_set(element, "device", id->toUtf8().constData(), nullptr);
    }
    return element;
}

// One track as the server describes it. The sid names it in messages and for sinks; the mid is the
// second way to match an incoming frame to it, in showFrame.
struct Track {
    QString sid;
    room::wire::TrackType type = room::wire::AUDIO;
    room::wire::TrackSource source = room::wire::UNKNOWN;
    bool muted = false;
    QString mid;
};

// One person in the room. The sid is the key here: remotes are looked up by it, and the speaking
// set holds sids, not identities.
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
    // The cid is chosen on this side and sent with the announcement; the sid comes back from the
    // server and is the one used for mute messages.
    QString cid;
    QString sid;
    bool muted = false;
};

}  // namespace livekit_room

using namespace livekit_room;

// The client's state and message handling. It is owned by the client and dies with it, so a
// coroutine of this struct may not read a member after a wait until its QPointer to q has proved
// non-null.
struct LiveKitRoomClient::Impl {
    LiveKitRoomClient* q = nullptr;
    Options options;
    Media media;
    RoomSignal signal;
    std::unique_ptr<WebRtcPeer> publisher;
    std::unique_ptr<WebRtcPeer> subscriber;
    State state = State::disconnected;
    bool connecting = false;
    // Goes one way: leaving or destroying the client sets it and nothing clears it, so a client
    // that has left cannot join again.
    bool released = false;
    QStringList stun, turn;
    Member local;
    QList<Member> remotes;
    QSet<QString> speaking;
    std::optional<LocalTrack> microphone;
    std::optional<LocalTrack> camera;
    // Separate from `camera`, which stays set when the camera is switched off. A set `camera` with
    // this false is a published but muted track that can be resumed without a new announcement.
    bool cameraLive = false;
    // Server replies to announcements by cid: handle() puts them in and announce() takes them out.
    QHash<QString, room::wire::TrackInfo> published;
    // Carries the answer's text from handle() to negotiatePublisher(), since the signal that wakes
    // the latter has no payload. One slot is enough because publisherBusy lets only one exchange
    // run.
    QString publisherAnswer;
    bool publisherBusy = false;
    // The mid of each media section, at the index of its line in the latest offer. Candidates are
    // translated between line and mid with these.
    QStringList publisherMids, subscriberMids;
    std::optional<QString> pendingOffer;
    bool answering = false;
    // By track sid. The QPointer turns null when a sink is destroyed, so a view that goes away
    // without detaching leaves no dangling pointer.
    QHash<QString, QPointer<QVideoSink>> sinks;

    void setState(State next)
    {
        if (state == next)
            return;
        // Stored before the signal, so a slot that asks for state() already gets the new value.
        state = next;
        Q_EMIT q->stateChanged(next);
    }

    Participant toParticipant(const Member& member) const
    {
        Participant p;
        p.identity = member.identity;
        p.name = member.name;
        p.speaking = speaking.contains(member.sid);
        // The first audio track that is not screen share sound decides, even when it is muted: a
        // muted one followed by an open one gives microphoneOn false. The loop below picks the
        // camera the same way, and a muted video track leaves cameraTrack unset.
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

    // ---- Peers ----------------------------------------------------------------
    std::unique_ptr<WebRtcPeer> makePeer(room::wire::SignalTarget target)
    {
        WebRtcPeer::Config config;
        config.stunServers = stun;
        config.turnServers = turn;
        config.loopbackOnly = media.loopbackOnly;
        // The microphone's echo is cancelled against what the receiving
        // peer plays, through a probe named for this room.
        const QString echoProbe = QStringLiteral("room-echo-probe-%1").arg(quintptr(q), 0, 16);
        // Both peers get the same probe name, which is how the publisher's echo canceller finds
        // the sound the subscriber plays. The name holds this client's address in hex, so two
        // clients alive at once do not share a probe.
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
            // Both peers report here. A failure counts only in a connected room, so it cannot
            // disturb a join in progress or revive a room that has ended.
            if (state == State::connected)
                setState(State::reconnecting);
        });
        QObject::connect(peer.get(), &WebRtcPeer::connected, q, [this] {
            // The way back needs the signalling connection as well: media alone does not make the
            // room connected again.
            if (state == State::reconnecting && signal.isOpen())
                setState(State::connected);
        });
        if (target == room::wire::SUBSCRIBER)
            QObject::connect(peer.get(), &WebRtcPeer::remoteVideoFrame, q,
                             [this](const QString& key, const QVideoFrame& frame) { showFrame(key, frame); });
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
        signal.send(request);
    }

    void takeCandidate(const room::wire::TrickleRequest& trickle)
    {
        const QJsonObject init =
            QJsonDocument::fromJson(QByteArray::fromStdString(trickle.candidateinit())).object();
        const QString candidate = init.value(QStringLiteral("candidate")).toString();
        // An empty candidate carries no address to try; WebRTC uses it to mark the end of the
        // candidates.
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

    void showFrame(const QString& key, const QVideoFrame& frame)
    {
        // The stream id of a LiveKit track is "<participant sid>|<track sid>".
        QString sid = key.contains(QLatin1Char('|')) ? key.section(QLatin1Char('|'), -1) : QString();
        // A key without the separator is taken as a mid and searched for among the remote tracks.
        // With it, "PA_a|TR_b" has already given "TR_b" above.
        if (sid.isEmpty()) {
            for (const Member& member : std::as_const(remotes))
                for (const Track& track : member.tracks)
                    if (track.mid == key)
                        sid = track.sid;
        }
        // A track nobody watches has no sink, and the lookup then gives null, so its frames are
        // dropped here.
        if (QVideoSink* sink = sinks.value(sid))
            sink->setVideoFrame(frame);
    }

    // ---- Server messages ------------------------------------------------------
    void handle(const room::wire::SignalResponse& response)
    {
        using R = room::wire::SignalResponse;
        switch (response.message_case()) {
        case R::kOffer:
            // Overwrites an offer that has not been taken up yet. When an answer is already being
            // made, the running loop finds this offer on its next turn, so a second loop must not
            // be started beside it.
            pendingOffer = QString::fromStdString(response.offer().sdp());
            if (!answering)
                answerSubscriber();
            break;
        case R::kAnswer:
            // Stored before the signal, because the coroutine that the signal wakes reads it. The
            // track reply below keeps the same order.
            publisherAnswer = QString::fromStdString(response.answer().sdp());
            Q_EMIT q->publisherAnswered();
            break;
        case R::kTrickle:
            takeCandidate(response.trickle());
            break;
        case R::kUpdate:
            for (const auto& info : response.update().participants())
                takeParticipant(info);
            Q_EMIT q->participantsChanged();
            break;
        case R::kTrackPublished: {
            const QString cid = QString::fromStdString(response.track_published().cid());
            published.insert(cid, response.track_published().track());
            Q_EMIT q->trackPublished(cid);
            break;
        }
        case R::kTrackUnpublished:
            dropLocalTrack(QString::fromStdString(response.track_unpublished().track_sid()));
            break;
        case R::kMute:
            serverMute(QString::fromStdString(response.mute().sid()), response.mute().muted());
            break;
        case R::kSpeakersChanged:
            // The message lists changes only: a speaker it does not mention keeps the present
            // state, so the set is adjusted and not rebuilt.
            for (const auto& speaker : response.speakers_changed().speakers()) {
                const QString sid = QString::fromStdString(speaker.sid());
                speaker.active() ? void(speaking.insert(sid)) : void(speaking.remove(sid));
            }
            Q_EMIT q->participantsChanged();
            break;
        case R::kLeave:
            qCInfo(logRoom) << "the server ended the room connection, reason" << int(response.leave().reason());
            end();
            break;
        default:
            break;
        }
    }

    void takeParticipant(const room::wire::ParticipantInfo& info)
    {
        Member member = memberFrom(info);
        // The server's word about this side changes the name only. Local tracks are kept in
        // `microphone` and `camera`, and the local person must not show up among the remotes.
        if (member.sid == local.sid) {
            local.name = member.name;
            return;
        }
        const auto known = std::find_if(remotes.begin(), remotes.end(),
                                        [&](const Member& m) { return m.sid == member.sid; });
        // A person who left is also taken out of the speaking set. Any other state replaces the
        // whole entry in place, so tracks missing from the update vanish while the order of the
        // list stays.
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
        Q_EMIT q->participantsChanged();
    }

    void serverMute(const QString& sid, bool muted)
    {
        if (microphone && microphone->sid == sid) {
            microphone->muted = muted;
            if (publisher)
                publisher->setAudioMuted(muted);
        }
        // The microphone follows the server both ways, but the camera only obeys a mute. An unmute
        // from the server does not turn the camera on.
        if (camera && camera->sid == sid && muted) {
            cameraLive = false;
            if (publisher)
                publisher->removeVideoSource();
        }
        Q_EMIT q->participantsChanged();
    }

    // Answers the server's offers for the receiving peer, one at a time and
    // the latest only.
    QCoro::Task<> answerSubscriber()
    {
        QPointer<LiveKitRoomClient> self(q);
        answering = true;
        // Checked anew after each answer, since offers can arrive during the waits. If B and then
        // C come in while A is being answered, C replaces B and only A and C get answers.
        while (self && pendingOffer && subscriber) {
            // Emptied before the first wait, so whatever is in pendingOffer afterwards is a newer
            // offer.
            const QString offer = *std::exchange(pendingOffer, std::nullopt);
            try {
                // Set before the wait, because candidates for this offer may come and go while the
                // description is being applied.
                subscriberMids = WebRtcPeer::midsOf(offer);
                co_await subscriber->setRemoteDescription(QStringLiteral("offer"), offer);
                if (!self || !subscriber)
                    co_return;
                const QString answer = co_await subscriber->createAnswer();
                if (!self)
                    co_return;
                room::wire::SignalRequest request;
                request.mutable_answer()->set_type("answer");
                request.mutable_answer()->set_sdp(answer.toStdString());
                signal.send(request);
            } catch (const RoomError& error) {
                // A failed offer is logged and the loop goes on, so a newer offer still gets its
                // answer. Nobody awaits this coroutine from handle(), so the error has to be dealt
                // with here.
                logFailure("could not answer the server:", error);
            }
        }
        if (self)
            answering = false;
    }

    // Offers the publishing peer's media to the server and takes its answer.
    QCoro::Task<> negotiatePublisher()
    {
        QPointer<LiveKitRoomClient> self(q);
        // Tracks can be published at the same time, but they share one peer and one answer slot.
        // One settled signal may wake several waiters; the first to go on sets the flag again, so
        // the others must test it again. A timeout of this wait merely leads to another test.
        while (publisherBusy) {
            co_await qCoro(q, &LiveKitRoomClient::publisherSettled, media.answerTimeout);
            if (!self || released)
                throw RoomError(RoomError::Kind::closed);
        }
        publisherBusy = true;
        try {
            const QString offer = co_await publisher->createOffer();
            if (!self || released)
                throw RoomError(RoomError::Kind::closed);
            publisherMids = WebRtcPeer::midsOf(offer);
            room::wire::SignalRequest request;
            request.mutable_offer()->set_type("offer");
            request.mutable_offer()->set_sdp(offer.toStdString());
            signal.send(request);
            const auto answered = co_await qCoro(q, &LiveKitRoomClient::publisherAnswered, media.answerTimeout);
            // Comes before the look at the result: a closed client must be reported as closed even
            // if the wait also ran out, and nothing of this object may be read once the client is
            // gone.
            if (!self || released)
                throw RoomError(RoomError::Kind::closed);
            if (!answered)
                throw RoomError(RoomError::Kind::timeout);
            co_await publisher->setRemoteDescription(QStringLiteral("answer"), publisherAnswer);
            if (!self || released)
                throw RoomError(RoomError::Kind::closed);
        } catch (...) {
            // The flag has to be freed on failure too, or later negotiations would wait forever.
            // If the client is gone, this object went with it and there is nothing to reset.
            if (self) {
                publisherBusy = false;
                Q_EMIT q->publisherSettled();
            }
            throw;
        }
        publisherBusy = false;
        Q_EMIT q->publisherSettled();
    }

    // Announces a track and waits for the server to accept it.
    QCoro::Task<LocalTrack> announce(room::wire::AddTrackRequest add)
    {
        QPointer<LiveKitRoomClient> self(q);
        const QString cid = QUuid::createUuid().toString(QUuid::WithoutBraces);
        add.set_cid(cid.toStdString());
        room::wire::SignalRequest request;
        *request.mutable_add_track() = add;
        signal.send(request);
        // One deadline spans all the waits, because the signal also fires for other tracks. With a
        // limit of 10 s and a foreign signal after 4 s, the next wait gets the remaining 6 s and
        // not a fresh 10.
        const QDeadlineTimer deadline(media.answerTimeout);
        while (!published.contains(cid)) {
            const auto got = co_await qCoro(q, &LiveKitRoomClient::trackPublished,
                                            std::chrono::milliseconds(deadline.remainingTime()));
            if (!self || released)
                throw RoomError(RoomError::Kind::closed);
            if (!got && !published.contains(cid))
                throw RoomError(RoomError::Kind::timeout);
        }
        // Taking the entry out keeps the map down to replies that are still to be collected.
        co_return LocalTrack{cid, QString::fromStdString(published.take(cid).sid()), false};
    }

    // Announces a track, then offers the media that carry it.
    QCoro::Task<LocalTrack> publish(room::wire::AddTrackRequest add)
    {
        const LocalTrack track = co_await announce(std::move(add));
        co_await negotiatePublisher();
        co_return track;
    }

    void sendMute(const QString& sid, bool muted)
    {
        room::wire::SignalRequest request;
        request.mutable_mute()->set_sid(sid.toStdString());
        request.mutable_mute()->set_muted(muted);
        signal.send(request);
    }

    void requireRoom() const
    {
        // The publisher test also refuses calls during the join, when the state is connecting but
        // no peer exists yet. Reconnecting passes. Callers rely on this to use the publisher
        // without a test of their own up to their first wait.
        if (released || !publisher || state == State::disconnected)
            throw RoomError(RoomError::Kind::closed);
    }

    // Stops all media (releasing every device) and forgets the room's people.
    void releaseMedia()
    {
        publisher.reset();
        subscriber.reset();
        microphone.reset();
        camera.reset();
        cameraLive = false;
        speaking.clear();
    }

    // The room is over from the server's side or the connection is gone.
    void end()
    {
        // Media is gone before either signal is emitted, so a slot that reads the client then sees
        // no live microphone or camera. The released flag stays untouched, as this is not the user
        // leaving.
        signal.abort();
        releaseMedia();
        setState(State::disconnected);
        Q_EMIT q->participantsChanged();
    }
};

LiveKitRoomClient::Media LiveKitRoomClient::Media::desktop(RoomAudioDevices& devices)
{
    Media media;
    // Any other kind of device list gives null here, and the two functions below then fall back to
    // GStreamer's automatic elements. They keep the bare pointer, so the device list must outlive
    // the Media.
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

LiveKitRoomClient::LiveKitRoomClient(Options options, Media media, QObject* parent)
    : RoomClient(parent), d(std::make_unique<Impl>())
{
    d->q = this;
    d->options = std::move(options);
    d->media = std::move(media);
    connect(&d->signal, &RoomSignal::received, this,
            [this](const room::wire::SignalResponse& response) { d->handle(response); });
    connect(&d->signal, &RoomSignal::lost, this, [this] {
        // After a deliberate leave, disconnectFrom reports the end itself, so a loss seen then
        // must not report it a second time.
        if (!d->released)
            d->end();
    });
}

LiveKitRoomClient::~LiveKitRoomClient()
{
    // Closing the window mid-call: tell the server, stop the media, close.
    d->released = true;
    // The flag above is set first: should the abort report a loss, the handler ignores it and no
    // signal goes out from a client that is being destroyed.
    d->signal.abort();
    d->releaseMedia();
}

RoomClient::Factory LiveKitRoomClient::factory()
{
    return [](const Options& options) -> std::unique_ptr<RoomClient> {
        return std::make_unique<LiveKitRoomClient>(options, Media::desktop(RoomAudioDevices::system()));
    };
}

QCoro::Task<> LiveKitRoomClient::connectTo(QUrl url, QString token)
{
    // A second call during a join is refused as well, and with the same error as a released
    // client. The url and token are taken by value because the coroutine outlives the caller's
    // arguments.
    if (d->released || d->connecting || d->state != State::disconnected)
        throw RoomError(RoomError::Kind::closed);
    QPointer<LiveKitRoomClient> self(this);
    d->connecting = true;
    d->setState(State::connecting);
    room::wire::JoinResponse join;
    try {
        join = co_await d->signal.join(std::move(url), std::move(token), d->media.answerTimeout);
    } catch (const RoomError& error) {
        // The state goes back to disconnected, which lets the caller try again after a failed
        // join. The error itself is logged and passed on even when the client is gone.
        if (self) {
            d->connecting = false;
            d->setState(State::disconnected);
        }
        logFailure("join failed:", error);
        throw;
    }
    // disconnectFrom may have run while the join was under way; a join that succeeds after that
    // must not bring up any media.
    if (!self || d->released)
        throw RoomError(RoomError::Kind::closed);
    d->connecting = false;
    // Must come before the loop over the others: takeParticipant compares each sid with local.sid
    // to keep this side out of the remotes.
    d->local = memberFrom(join.participant());
    d->remotes.clear();
    for (const auto& other : join.other_participants())
        d->takeParticipant(other);
    for (const auto& server : join.ice_servers()) {
        for (const auto& address : server.urls()) {
            QUrl ice(QString::fromStdString(address));
            if (ice.scheme() == QLatin1String("stun")) {
                d->stun.append(QStringLiteral("stun://") + ice.path());
            } else if (ice.scheme().startsWith(QLatin1String("turn"))) {
                QUrl turn(ice.scheme() + QStringLiteral("://") + ice.path());
                turn.setUserName(QString::fromStdString(server.username()));
                turn.setPassword(QString::fromStdString(server.credential()));
                d->turn.append(turn.toString());
            }
        }
    }
    d->publisher = d->makePeer(room::wire::PUBLISHER);
    d->subscriber = d->makePeer(room::wire::SUBSCRIBER);
    // Either peer failing gives up the whole room: end() drops the good one too and sets the state
    // before the caller sees the error.
    if (!d->publisher->isValid() || !d->subscriber->isValid()) {
        d->end();
        throw RoomError(RoomError::Kind::media);
    }
    d->setState(State::connected);
    Q_EMIT participantsChanged();
    // Comes last because handle() needs what was built above: an offer handled before the
    // subscriber exists would find no peer to answer it.
    d->signal.startDelivering();
}

QCoro::Task<> LiveKitRoomClient::disconnectFrom()
{
    if (d->released)
        co_return;
    // Set before the first wait, so coroutines still waiting for the server end with a closed
    // error when they wake, and a second call returns at once.
    d->released = true;
    QPointer<LiveKitRoomClient> self(this);
    // Done before the farewell to the server, so the microphone and camera are let go at once
    // however long that takes.
    d->releaseMedia();
    co_await d->signal.leave();
    if (!self)
        co_return;
    d->setState(State::disconnected);
    Q_EMIT participantsChanged();
}

RoomClient::State LiveKitRoomClient::state() const
{
    return d->state;
}

RoomClient::Participant LiveKitRoomClient::localParticipant() const
{
    Participant p;
    p.identity = d->local.identity;
    p.name = d->local.name;
    p.speaking = d->speaking.contains(d->local.sid);
    // Read from this side's own record, not from the server's track list: it is false until the
    // first publish has finished, and then follows the mute.
    p.microphoneOn = d->microphone && !d->microphone->muted;
    if (d->camera && d->cameraLive)
        p.cameraTrack = d->camera->sid;
    return p;
}

QList<RoomClient::Participant> LiveKitRoomClient::remoteParticipants() const
{
    QList<Participant> list;
    for (const Member& member : std::as_const(d->remotes))
        list.append(d->toParticipant(member));
    return list;
}

QCoro::Task<> LiveKitRoomClient::setMicrophoneEnabled(bool on)
{
    d->requireRoom();
    QPointer<LiveKitRoomClient> self(this);
    // Once published, the track stays for the rest of the room. Switching it only mutes the media
    // and tells the server, with no new negotiation.
    if (d->microphone) {
        d->publisher->setAudioMuted(!on);
        d->microphone->muted = !on;
        d->sendMute(d->microphone->sid, !on);
        Q_EMIT participantsChanged();
        co_return;
    }
    if (!on)
        co_return;
    // A source can be left from an earlier attempt whose publishing failed. It is used again, so a
    // retry does not open the device twice.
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
    // The microphone record is set only after this succeeds. If it throws, the record stays empty
    // and the next call tries the whole publishing again.
    const LocalTrack track = co_await d->publish(add);
    if (!self)
        co_return;
    d->publisher->setAudioMuted(false);
    d->microphone = track;
    Q_EMIT participantsChanged();
}

QCoro::Task<> LiveKitRoomClient::setCameraEnabled(bool on)
{
    d->requireRoom();
    QPointer<LiveKitRoomClient> self(this);
    if (!on) {
        if (d->camera && d->cameraLive) {
            // Stopping the source releases the camera; the track stays muted.
            d->publisher->removeVideoSource();
            d->cameraLive = false;
            d->sendMute(d->camera->sid, true);
            Q_EMIT participantsChanged();
        }
        co_return;
    }
    // Already running: a second source would be opened for nothing.
    if (d->cameraLive)
        co_return;
    // Made anew each time, since switching off removed the last one. The id is read from the
    // options, where switchCamera leaves its latest choice.
    GstElement* source = d->media.camera ? d->media.camera(d->options.cameraId) : nullptr;
    if (!source)
        throw RoomError(RoomError::Kind::noDevice);
    const QSize size = d->options.captureSize;
    if (!d->publisher->setVideoSource(source, size, d->options.frameRate, d->options.maxVideoBitrate))
        throw RoomError(RoomError::Kind::media);
    // The track was announced before, so the new source feeds it and an unmute is enough. The
    // steps further down run only until a first publish succeeds.
    if (d->camera) {
        d->cameraLive = true;
        d->sendMute(d->camera->sid, false);
        Q_EMIT participantsChanged();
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
    // The limit is clamped before it is narrowed to 32 bits: -1 becomes 0, and 5000000000 becomes
    // 4294967295, where a bare cast would wrap to 705032704.
    layer->set_bitrate(uint32_t(std::clamp<qint64>(d->options.maxVideoBitrate, 0, UINT32_MAX)));
    try {
        const LocalTrack track = co_await d->publish(add);
        if (!self)
            co_return;
        d->camera = track;
        d->cameraLive = true;
    } catch (...) {
        // Gives the camera back when publishing fails, so it does not keep running unseen. The
        // publisher is tested because end() may have dropped it during the wait.
        if (self && d->publisher)
            d->publisher->removeVideoSource();
        throw;
    }
    Q_EMIT participantsChanged();
}

bool LiveKitRoomClient::hasCameraTrack() const
{
    return d->camera && d->cameraLive;
}

QCoro::Task<> LiveKitRoomClient::switchCamera(QString cameraId)
{
    d->requireRoom();
    // Only a running camera can be switched; one that is off is refused, not turned on.
    if (!hasCameraTrack())
        throw RoomError(RoomError::Kind::noDevice);
    GstElement* source = d->media.camera ? d->media.camera(cameraId) : nullptr;
    if (!source)
        throw RoomError(RoomError::Kind::noDevice);
    // The published track stays the same and only its source changes, so the server is told
    // nothing.
    if (!d->publisher->setVideoSource(source, d->options.captureSize, d->options.frameRate,
                                      d->options.maxVideoBitrate))
        throw RoomError(RoomError::Kind::media);
    // Remembered only after the new source was accepted, so a failed switch leaves the old choice
    // for the next time the camera is turned on.
    d->options.cameraId = cameraId;
    // Nothing here waits; this statement is what makes the function a coroutine, so the errors
    // above reach the caller through the task.
    co_return;
}

void LiveKitRoomClient::attachVideo(const QString& trackId, QVideoSink* sink)
{
    // Attaching again under the same id replaces the sink, and null detaches it. The track need
    // not exist yet: frames are matched by id as they arrive.
    if (sink)
        d->sinks.insert(trackId, sink);
    else
        d->sinks.remove(trackId);
}
