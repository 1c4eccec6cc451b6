/*
 * Runs one WebRTC connection as a GStreamer pipeline around webrtcbin, with at most one audio and
 * one video track going out. A source passes through its encoder, an RTP caps filter and a gate
 * into webrtcbin; an incoming pad passes through decodebin into an audio sink or an appsink.
 * GStreamer threads report back through queued calls, and share an atomic chain count and
 * mutex-guarded section lists with the peer's thread. Descriptions are coroutines awaiting
 * GStreamer promises. A successful remote description opens the gates of the chains present when
 * it was set and releases the ICE candidates held until then.
 */
#include "platform/room/WebRtcPeer.h"

#include "platform/room/GStreamerRuntime.h"
#include "platform/room/RoomError.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLoggingCategory>
#include <QtCore/QMutex>
#include <QtCore/QSet>
#include <QtCore/QTimer>
#include <QCoro/QCoroTimer>
#include <QtCore/QPointer>
#include <QtMultimedia/QVideoFrameFormat>

#define GST_USE_UNSTABLE_API
#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <gst/sdp/sdp.h>
#include <gst/video/video.h>
#include <gst/webrtc/webrtc.h>
#include <nice/agent.h>

#include <atomic>
#include <coroutine>
#include <memory>

Q_LOGGING_CATEGORY(logPeer, "app.zazor.client.room")

// Named, not anonymous: the coroutine frames below hold these types.
namespace webrtc_peer {

// A GStreamer promise awaited on the peer's thread: the promise's change
// function (on a GStreamer thread) posts the resumption to the application's
// event loop.
struct PromiseState {
    // Empty until a coroutine suspends, and empty again once it has been resumed.
    std::coroutine_handle<> waiting;
    bool done = false;
};

// The resumption goes to the application object, not to the peer, so it arrives even when the peer
// was deleted during the wait. The coroutine can then still free its promise and description
// before it finds its QPointer null.
void onPromiseChanged(GstPromise*, gpointer data)
{
    // Copied, so that the queued call holds the state by itself even if the promise and the
    // pointer behind `data` are freed first.
    auto state = *static_cast<std::shared_ptr<PromiseState>*>(data);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [state] {
            // Set before resuming, for the case that nobody waits yet: the handle is then empty,
            // and a later co_await sees `done` and goes on without suspending. Taking the handle
            // out means that a second call would find nothing to resume.
            state->done = true;
            if (auto waiting = std::exchange(state->waiting, {}))
                waiting.resume();
        },
        Qt::QueuedConnection);
}

// Runs when GStreamer lets go of the promise's user data, and frees the heap-held pointer that
// makePromise handed over.
void dropPromiseState(gpointer data)
{
    delete static_cast<std::shared_ptr<PromiseState>*>(data);
}

struct PromiseAwait {
    std::shared_ptr<PromiseState> state;
    bool await_ready() const noexcept { return state->done; }
    void await_suspend(std::coroutine_handle<> handle) noexcept { state->waiting = handle; }
    void await_resume() const noexcept {}
};

// A promise whose completion resumes the awaiting coroutine.
std::pair<GstPromise*, PromiseAwait> makePromise()
{
    // Shared by three holders that end in no fixed order: the promise's user data, a queued
    // resumption and the awaiter returned here. The caller owns the promise and unrefs it after
    // reading the reply.
    auto state = std::make_shared<PromiseState>();
    GstPromise* promise = gst_promise_new_with_change_func(
        onPromiseChanged, new std::shared_ptr<PromiseState>(state), dropPromiseState);
    return {promise, PromiseAwait{state}};
}

}  // namespace webrtc_peer

namespace {

using webrtc_peer::makePromise;

// Called after the promise has been awaited, so the wait returns at once instead of blocking the
// thread. An interrupted or expired promise counts as failed, as does a reply with an "error"
// field; a missing reply is success, since setting a description has nothing to return.
bool replyFailed(GstPromise* promise)
{
    if (gst_promise_wait(promise) != GST_PROMISE_RESULT_REPLIED)
        return true;
    const GstStructure* reply = gst_promise_get_reply(promise);
    return reply && gst_structure_has_field(reply, "error");
}

// The media kinds of a session description, in the order of its sections.
QStringList kindsOf(const QString& sdp)
{
    // For example "m=audio 9 UDP/TLS/RTP/SAVPF 111" loses its "m=" and is cut at the first space,
    // which gives "audio". Each section adds one entry, so the index matches the one in midsOf.
    QStringList kinds;
    for (const QStringView line : QStringView(sdp).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("m=")))
            kinds.append(line.mid(2).split(QLatin1Char(' ')).value(0).toString());
    return kinds;
}

// Gives a floating element, or null with a warning. Callers may put the null straight into a
// chain, since addChain refuses such a chain as a whole.
GstElement* make(const char* factory)
{
    GstElement* element = gst_element_factory_make(factory, nullptr);
    if (!element)
        qCWarning(logPeer) << "missing GStreamer element" << factory;
    return element;
}

// Adds the elements to the bin and links them in order; on failure the
// ones made are dropped. Every element must be non-null.
bool addChain(GstBin* bin, std::initializer_list<GstElement*> chain)
{
    // The whole chain is checked before anything enters the bin. The elements are still floating
    // here, so taking the reference and dropping it again is what frees them.
    for (GstElement* element : chain) {
        if (!element) {
            for (GstElement* made : chain)
                if (made)
                    gst_object_unref(gst_object_ref_sink(made));
            return false;
        }
    }
    // The bin takes over the floating references, and linking needs both elements to be in the
    // same bin already.
    for (GstElement* element : chain)
        gst_bin_add(bin, element);
    GstElement* previous = nullptr;
    for (GstElement* element : chain) {
        if (previous && !gst_element_link(previous, element))
            return false;
        previous = element;
    }
    // Downstream first: a live source that starts before the elements it
    // feeds are playing gets its first buffers refused and stops for good.
    for (auto element = std::rbegin(chain); element != std::rend(chain); ++element)
        gst_element_sync_state_with_parent(*element);
    return true;
}

// Setting the property makes the filter keep its own reference to the caps, so the parsed one is
// released here.
GstElement* capsFilter(const char* caps)
{
    GstElement* filter = make("capsfilter");
    if (filter) {
        GstCaps* parsed = gst_caps_from_string(caps);
        g_object_set(filter, "caps", parsed, nullptr);
        gst_caps_unref(parsed);
    }
    return filter;
}

}  // namespace

// The element pointers are borrowed from the pipeline, which owns them through its bin; stop()
// clears them when it drops the pipeline. GStreamer callbacks get this struct as their user data,
// so it has to live until the streaming threads have ended.
struct WebRtcPeer::Impl {
    WebRtcPeer* q = nullptr;
    Config config;
    GstElement* pipeline = nullptr;
    GstElement* webrtc = nullptr;
    GstElement* audioVolume = nullptr;
    GstElement* videoSource = nullptr;
    GstElement* videoHead = nullptr;
    bool stopped = false;
    // Becomes true with the first remote description that succeeds and stays so, also while later
    // ones are being set.
    bool described = false;
    // Send chains are numbered as they are added; webrtcbin takes a chain's
    // buffers only once a negotiation that includes it has completed.
    int chains = 0;
    // Written on the peer's thread and read for each outgoing buffer on streaming threads, hence
    // atomic.
    std::atomic<int> negotiatedChains{0};
    // The remote description's media sections (kind and mid) and those
    // whose pads came; used on streaming threads.
    QMutex midsLock;
    QList<std::pair<QString, QString>> remoteSections;
    // Not cleared with remoteSections: after a renegotiation the sections that already have a pad
    // stay taken, and a new pad goes to a new section.
    QSet<QString> claimedMids;
    // Candidates that came before the remote description, with their section index, in order of
    // arrival.
    QList<std::pair<int, QString>> heldCandidates;

    // ---- GStreamer threads: post to the peer's thread only --------------------
    static void onIceCandidate(GstElement*, guint mLineIndex, gchar* candidate, gpointer data)
    {
        auto* self = static_cast<Impl*>(data);
        // Copied into a QString because the C string belongs to the signal emission and may be
        // gone when the queued call runs. The peer is the call's context object, so Qt drops the
        // call if the peer is destroyed first.
        QString text = QString::fromUtf8(candidate);
        QMetaObject::invokeMethod(
            self->q, [q = self->q, mLineIndex, text] { Q_EMIT q->iceCandidate(int(mLineIndex), text); },
            Qt::QueuedConnection);
    }

    static void onStateChanged(GObject* webrtc, GParamSpec*, gpointer data)
    {
        auto* self = static_cast<Impl*>(data);
        GstWebRTCPeerConnectionState state;
        g_object_get(webrtc, "connection-state", &state, nullptr);
        // Only these two states are passed on; connecting, disconnected and closed are ignored.
        // The failed signal can also come from a pipeline error in onBusMessage, so a listener may
        // get it more than once.
        if (state == GST_WEBRTC_PEER_CONNECTION_STATE_CONNECTED)
            QMetaObject::invokeMethod(self->q, [q = self->q] { Q_EMIT q->connected(); }, Qt::QueuedConnection);
        else if (state == GST_WEBRTC_PEER_CONNECTION_STATE_FAILED)
            QMetaObject::invokeMethod(self->q, [q = self->q] { Q_EMIT q->failed(); }, Qt::QueuedConnection);
    }

    static void onPadAdded(GstElement*, GstPad* pad, gpointer data)
    {
        // webrtcbin also adds sink pads, when a send chain is linked to it; only source pads carry
        // remote media.
        if (GST_PAD_DIRECTION(pad) == GST_PAD_SRC)
            static_cast<Impl*>(data)->receive(pad);
    }

    static GstFlowReturn onVideoSample(GstAppSink* sink, gpointer data)
    {
        auto* self = static_cast<Impl*>(data);
        GstSample* sample = gst_app_sink_pull_sample(sink);
        // No sample means the sink is at its end or stopping, which is no error for the stream.
        if (!sample)
            return GST_FLOW_OK;
        QVideoFrame frame = toFrame(sample);
        gst_sample_unref(sample);
        // The key that receiveVideo attached to this sink, which tells the listener whose frame it
        // is.
        const QString key = QString::fromUtf8(static_cast<const char*>(g_object_get_data(G_OBJECT(sink), "room-key")));
        if (frame.isValid())
            QMetaObject::invokeMethod(
                self->q, [q = self->q, key, frame] { Q_EMIT q->remoteVideoFrame(key, frame); },
                Qt::QueuedConnection);
        return GST_FLOW_OK;
    }

    static GstBusSyncReply onBusMessage(GstBus*, GstMessage* message, gpointer data)
    {
        auto* self = static_cast<Impl*>(data);
        if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ELEMENT) {
            const GstStructure* s = gst_message_get_structure(message);
            if (s && gst_structure_has_name(s, "level")) {
                // The values are in decibels, and digital silence is minus infinity. Starting at
                // -200 keeps the result finite: channels at -35 and -20 give -20, and two silent
                // ones give -200.
                double loudest = -200;
                // GLib marks GValueArray as deprecated, but the level element still posts its
                // channels in one.
                G_GNUC_BEGIN_IGNORE_DEPRECATIONS
                if (const GValue* rms = gst_structure_get_value(s, "rms")) {
                    auto* channels = static_cast<GValueArray*>(g_value_get_boxed(rms));
                    for (guint i = 0; channels && i < channels->n_values; ++i)
                        loudest = std::max(loudest, g_value_get_double(g_value_array_get_nth(channels, i)));
                }
                G_GNUC_END_IGNORE_DEPRECATIONS
                QMetaObject::invokeMethod(
                    self->q, [q = self->q, loudest] { Q_EMIT q->remoteAudioLevel(loudest); },
                    Qt::QueuedConnection);
            }
        } else if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR) {
            GError* error = nullptr;
            gst_message_parse_error(message, &error, nullptr);
            // The element's own words only: they never hold a room's address.
            qCWarning(logPeer) << "media error:" << (error ? error->message : "");
            g_clear_error(&error);
            QMetaObject::invokeMethod(self->q, [q = self->q] { Q_EMIT q->failed(); }, Qt::QueuedConnection);
        }
        // A sync handler that answers GST_BUS_DROP has to release the message itself. Nothing
        // reads a queue on this bus, so messages passed on would pile up.
        gst_message_unref(message);
        return GST_BUS_DROP;
    }

    // Copies the picture into memory of Qt's own, so the caller may release the sample at once.
    // Caps that are no video and buffers that cannot be mapped give an invalid frame, which
    // onVideoSample does not pass on.
    static QVideoFrame toFrame(GstSample* sample)
    {
        GstVideoInfo info;
        if (!gst_video_info_from_caps(&info, gst_sample_get_caps(sample)))
            return {};
        GstVideoFrame mapped;
        if (!gst_video_frame_map(&mapped, &info, gst_sample_get_buffer(sample), GST_MAP_READ))
            return {};
        const QSize size(GST_VIDEO_INFO_WIDTH(&info), GST_VIDEO_INFO_HEIGHT(&info));
        QVideoFrame frame(QVideoFrameFormat(size, QVideoFrameFormat::Format_RGBA8888));
        if (frame.map(QVideoFrame::WriteOnly)) {
            // Four bytes a pixel, so a row 1280 pixels wide holds 5120 bytes. Both sides may pad
            // their rows to different strides, which is why rows are copied one at a time and not
            // the plane as a whole.
            const int rowBytes = size.width() * 4;
            const auto* from = static_cast<const uchar*>(GST_VIDEO_FRAME_PLANE_DATA(&mapped, 0));
            const int fromStride = GST_VIDEO_FRAME_PLANE_STRIDE(&mapped, 0);
            for (int row = 0; row < size.height(); ++row)
                memcpy(frame.bits(0) + row * frame.bytesPerLine(0), from + row * fromStride, rowBytes);
            frame.unmap();
        }
        gst_video_frame_unmap(&mapped);
        return frame;
    }

    // On a streaming thread: decode what arrives on a new pad.
    void receive(GstPad* pad)
    {
        // A new pad may have no fixed caps yet; the query then tells what it can carry.
        GstCaps* caps = gst_pad_get_current_caps(pad);
        if (!caps)
            caps = gst_pad_query_caps(pad, nullptr);
        const GstStructure* s = gst_caps_get_structure(caps, 0);
        // Taken as a copy before the caps are released, since the structure and its strings belong
        // to them.
        const QString media = QString::fromUtf8(gst_structure_get_string(s, "media"));
        gst_caps_unref(caps);
        QString key;
        // Reading a property that a pad class does not have makes GLib warn, so its presence is
        // checked first. Without it the key stays empty and the mid is used below.
        if (g_object_class_find_property(G_OBJECT_GET_CLASS(pad), "msid")) {
            gchar* msid = nullptr;
            g_object_get(pad, "msid", &msid, nullptr);
            key = QString::fromUtf8(msid);
            g_free(msid);
        }
        // A new pad belongs to the first section of its kind that has none
        // yet: webrtcbin adds them in the order of the description.
        QString mid;
        {
            QMutexLocker lock(&midsLock);
            // With the sections audio "0", video "1" and video "2", the first video pad claims "1"
            // and the next one "2". The lock covers search and claim together, so two pads cannot
            // take the same section.
            for (const auto& [kind, sectionMid] : std::as_const(remoteSections)) {
                if (kind == media && !claimedMids.contains(sectionMid)) {
                    mid = sectionMid;
                    claimedMids.insert(mid);
                    break;
                }
            }
        }
        // A LiveKit server names each stream "<participant sid>|<track sid>";
        // other senders' stream ids say nothing, and the mid is used.
        if (!key.contains(QLatin1Char('|')))
            key = mid;
        // Whatever the codec (the caps may not name it yet), decodebin finds
        // the depayloader and decoder; the decoded pad gets its tail below.
        GstElement* queue = make("queue");
        GstElement* decoder = make("decodebin");
        // The key travels on the element because the decoded pad appears later, in onDecoded. The
        // signal is connected before addChain starts the decoder, so no pad is missed.
        if (decoder) {
            g_object_set_data_full(G_OBJECT(decoder), "room-key", g_strdup(key.toUtf8().constData()), g_free);
            g_signal_connect(decoder, "pad-added", G_CALLBACK(&Impl::onDecoded), this);
        }
        if (!addChain(GST_BIN(pipeline), {queue, decoder}))
            return;
        // The remote pad is linked only now, when the queue and decoder already run and accept
        // data.
        GstElement* first = queue;
        GstPad* sinkPad = gst_element_get_static_pad(first, "sink");
        gst_pad_link(pad, sinkPad);
        gst_object_unref(sinkPad);
        const QString kind = media;
        QMetaObject::invokeMethod(q, [q = q, key, kind] { Q_EMIT q->remoteTrack(key, kind); }, Qt::QueuedConnection);
    }

    static void onDecoded(GstElement* decoder, GstPad* pad, gpointer data)
    {
        auto* self = static_cast<Impl*>(data);
        GstCaps* caps = gst_pad_get_current_caps(pad);
        if (!caps)
            caps = gst_pad_query_caps(pad, nullptr);
        const QByteArray name = gst_structure_get_name(gst_caps_get_structure(caps, 0));
        gst_caps_unref(caps);
        const QString key = QString::fromUtf8(static_cast<const char*>(g_object_get_data(G_OBJECT(decoder), "room-key")));
        // Stays null for a decoded pad that is neither audio nor video, and when a tail cannot be
        // built; the pad is then left unlinked.
        GstElement* first = nullptr;
        if (name.startsWith("audio/"))
            first = self->receiveAudio();
        else if (name.startsWith("video/"))
            first = self->receiveVideo(key);
        if (!first)
            return;
        GstPad* sinkPad = gst_element_get_static_pad(first, "sink");
        gst_pad_link(pad, sinkPad);
        gst_object_unref(sinkPad);
    }

    GstElement* receiveAudio()
    {
        // The tail's entry, returned for the caller to link. The queue gives the tail a thread of
        // its own, so that slow playback does not hold up the decoder at once.
        GstElement* queue = make("queue");
        GstElement* level = make("level");
        if (level)
            g_object_set(level, "post-messages", TRUE, "interval", guint64(100 * GST_MSECOND), nullptr);
        GstElement* sink = config.makeAudioSink ? config.makeAudioSink() : nullptr;
        if (!sink) {
            // With no audio device the track still has to be consumed, so that its level is
            // measured. Without async the sink does not hold back the pipeline's state change by
            // waiting for a first buffer.
            sink = make("fakesink");
            if (sink)
                g_object_set(sink, "async", FALSE, nullptr);
        }
        if (!addChain(GST_BIN(pipeline), {queue, make("audioconvert"), level, make("audioresample"), sink}))
            return nullptr;
        return queue;
    }

    GstElement* receiveVideo(const QString& key)
    {
        GstElement* queue = make("queue");
        GstElement* sink = make("appsink");
        if (sink) {
            g_object_set_data_full(G_OBJECT(sink), "room-key", g_strdup(key.toUtf8().constData()), g_free);
            // Keeps one frame and replaces it when a newer one comes, and hands frames over
            // without waiting for the clock: a slow reader loses frames instead of adding delay.
            g_object_set(sink, "max-buffers", 1u, "drop", TRUE, "sync", FALSE, nullptr);
            GstAppSinkCallbacks callbacks{};
            callbacks.new_sample = onVideoSample;
            gst_app_sink_set_callbacks(GST_APP_SINK(sink), &callbacks, this, nullptr);
        }
        if (!addChain(GST_BIN(pipeline), {queue, make("videoconvert"), capsFilter("video/x-raw,format=RGBA"), sink}))
            return nullptr;
        return queue;
    }

    // The number of one send chain and the peer to compare it with; the pad probe owns it.
    struct Gate {
        Impl* impl;
        int chain;
    };

    // Drops a send chain's buffers until webrtcbin can take them: earlier,
    // it refuses them and a live source stops for good.
    static GstPadProbeReturn onOutgoing(GstPad*, GstPadProbeInfo*, gpointer data)
    {
        auto* gate = static_cast<Gate*>(data);
        // The first chain has number 1 and is dropped while the count is 0. Once a negotiation
        // with it completes, the count is 1 and it passes, while a second chain, number 2, waits
        // for the next one. A dropped buffer looks delivered to the elements before it, so the
        // source keeps running.
        return gate->chain > gate->impl->negotiatedChains.load() ? GST_PAD_PROBE_DROP : GST_PAD_PROBE_OK;
    }

    void gate(GstElement* last)
    {
        // Called before the chain is linked to webrtcbin, so each buffer on its way there meets
        // the probe. The probe frees its Gate when it is removed or the pad goes.
        GstPad* src = gst_element_get_static_pad(last, "src");
        gst_pad_add_probe(src, GST_PAD_PROBE_TYPE_BUFFER, &Impl::onOutgoing, new Gate{this, ++chains},
                          [](gpointer data) { delete static_cast<Gate*>(data); });
        gst_object_unref(src);
    }

    // Every sending pad of webrtcbin has its caps (the media flow).
    bool sendersReady()
    {
        // With no sink pads at all this stays true, so a peer that only receives does not wait.
        bool ready = true;
        GstIterator* pads = gst_element_iterate_sink_pads(webrtc);
        GValue item = G_VALUE_INIT;
        while (gst_iterator_next(pads, &item) == GST_ITERATOR_OK) {
            GstCaps* caps = gst_pad_get_current_caps(GST_PAD(g_value_get_object(&item)));
            if (caps)
                gst_caps_unref(caps);
            else
                ready = false;
            // The value holds a reference to the pad, which is let go before the next one is
            // stored.
            g_value_reset(&item);
        }
        g_value_unset(&item);
        gst_iterator_free(pads);
        return ready;
    }

    // The transceiver behind a sink pad of webrtcbin sends only, and offers
    // the codec it is fed from the start (the offer need not wait for the
    // encoder's caps).
    static void sendOnly(GstElement* last, const char* caps)
    {
        // The transceiver is found through the pad linked to the chain's end, so the chain has to
        // be linked to webrtcbin first; an unlinked one is left as it is.
        GstPad* src = gst_element_get_static_pad(last, "src");
        GstPad* peer = gst_pad_get_peer(src);
        gst_object_unref(src);
        if (!peer)
            return;
        GstWebRTCRTPTransceiver* transceiver = nullptr;
        g_object_get(peer, "transceiver", &transceiver, nullptr);
        if (transceiver) {
            GstCaps* preferred = gst_caps_from_string(caps);
            g_object_set(transceiver, "direction", GST_WEBRTC_RTP_TRANSCEIVER_DIRECTION_SENDONLY, "codec-preferences",
                         preferred, nullptr);
            gst_caps_unref(preferred);
            gst_object_unref(transceiver);
        }
        gst_object_unref(peer);
    }

    void useLoopbackOnly()
    {
        // webrtcbin wraps libnice's agent in an object of its own, so the agent is reached in two
        // steps, each giving a reference to release.
        GObject* ice = nullptr;
        g_object_get(webrtc, "ice-agent", &ice, nullptr);
        if (!ice)
            return;
        NiceAgent* agent = nullptr;
        g_object_get(ice, "agent", &agent, nullptr);
        if (agent) {
            // Once an agent has been given a local address, it gathers on the given ones only and
            // no longer on every interface. This has to happen before gathering starts, so the
            // constructor does it before the pipeline plays.
            NiceAddress address;
            nice_address_init(&address);
            nice_address_set_from_string(&address, "127.0.0.1");
            nice_agent_add_local_address(agent, &address);
            g_object_unref(agent);
        }
        gst_object_unref(ice);
    }
};

WebRtcPeer::WebRtcPeer(Config config, QObject* parent) : QObject(parent), d(std::make_unique<Impl>())
{
    d->q = this;
    d->config = std::move(config);
    // When GStreamer cannot start, the pipeline and webrtcbin stay null: isValid() is false,
    // sources are refused and descriptions throw a media error.
    if (!GStreamerRuntime::start())
        return;
    d->pipeline = gst_pipeline_new(nullptr);
    d->webrtc = gst_element_factory_make("webrtcbin", nullptr);
    if (!d->pipeline || !d->webrtc) {
        if (d->webrtc)
            gst_object_unref(gst_object_ref_sink(d->webrtc));
        d->webrtc = nullptr;
        return;
    }
    g_object_set(d->webrtc, "bundle-policy", GST_WEBRTC_BUNDLE_POLICY_MAX_BUNDLE, nullptr);
    if (!d->config.stunServers.isEmpty())
        g_object_set(d->webrtc, "stun-server", d->config.stunServers.first().toUtf8().constData(), nullptr);
    // Every TURN server is added, whereas webrtcbin has a single STUN property, which gets the
    // first of the list.
    for (const QString& turn : std::as_const(d->config.turnServers)) {
        gboolean added = FALSE;
        g_signal_emit_by_name(d->webrtc, "add-turn-server", turn.toUtf8().constData(), &added);
    }
    gst_bin_add(GST_BIN(d->pipeline), d->webrtc);
    if (d->config.loopbackOnly)
        d->useLoopbackOnly();
    // All handlers are in place before the pipeline plays, so no early candidate, pad or state
    // change is lost.
    g_signal_connect(d->webrtc, "on-ice-candidate", G_CALLBACK(&Impl::onIceCandidate), d.get());
    g_signal_connect(d->webrtc, "pad-added", G_CALLBACK(&Impl::onPadAdded), d.get());
    g_signal_connect(d->webrtc, "notify::connection-state", G_CALLBACK(&Impl::onStateChanged), d.get());
    GstBus* bus = gst_pipeline_get_bus(GST_PIPELINE(d->pipeline));
    gst_bus_set_sync_handler(bus, &Impl::onBusMessage, d.get(), nullptr);
    gst_object_unref(bus);
    gst_element_set_state(d->pipeline, GST_STATE_PLAYING);
}

WebRtcPeer::~WebRtcPeer()
{
    stop();
}

bool WebRtcPeer::isValid() const
{
    return d->webrtc && !d->stopped;
}

void WebRtcPeer::stop()
{
    // Makes a second call do nothing, so the destructor can call this after an explicit stop.
    if (!d->pipeline || d->stopped)
        return;
    d->stopped = true;
    // Stopping joins every streaming thread, so nothing posts afterwards.
    gst_element_set_state(d->pipeline, GST_STATE_NULL);
    // The handlers point to the private struct and are removed before the last pipeline reference
    // goes, in case something else still holds an element.
    g_signal_handlers_disconnect_by_data(d->webrtc, d.get());
    GstBus* bus = gst_pipeline_get_bus(GST_PIPELINE(d->pipeline));
    gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
    gst_object_unref(bus);
    gst_object_unref(d->pipeline);
    d->pipeline = nullptr;
    d->webrtc = nullptr;
    d->audioVolume = nullptr;
    d->videoSource = nullptr;
    d->videoHead = nullptr;
}

bool WebRtcPeer::addAudioSource(GstElement* source, bool discontinuous)
{
    // The source is taken over in every case: a refused one that is still floating is freed here,
    // so the caller must not use it again. A peer takes one audio source and has no call to
    // replace it.
    if (!isValid() || d->audioVolume || !source) {
        if (source)
            gst_object_unref(gst_object_ref_sink(source));
        return false;
    }
    GstElement* volume = make("volume");
    GstElement* encoder = make("opusenc");
    // With DTX on, Opus sends hardly any packets during silence.
    if (encoder)
        g_object_set(encoder, "dtx", discontinuous ? TRUE : FALSE, nullptr);
    static const char* const opus = "application/x-rtp,media=audio,encoding-name=OPUS,clock-rate=48000,payload=111";
    GstElement* rtp = capsFilter(opus);
    if (!addChain(GST_BIN(d->pipeline), {source, make("audioconvert"), make("audioresample"), volume, encoder,
                                         make("rtpopuspay"), rtp}))
        return false;
    // The gate comes before the link, so that webrtcbin sees no buffer of this chain until it is
    // negotiated.
    d->gate(rtp);
    if (!gst_element_link(rtp, d->webrtc))
        return false;
    Impl::sendOnly(rtp, opus);
    // Set last, so hasAudioSource() and muting know of the audio only when its whole chain is in
    // place.
    d->audioVolume = volume;
    return true;
}

void WebRtcPeer::setAudioMuted(bool muted)
{
    // Silences the samples but leaves the chain running, so muting needs no new negotiation.
    // Without an audio source the call has no effect.
    if (d->audioVolume)
        g_object_set(d->audioVolume, "mute", muted ? TRUE : FALSE, nullptr);
}

bool WebRtcPeer::hasAudioSource() const
{
    return d->audioVolume != nullptr;
}

bool WebRtcPeer::setVideoSource(GstElement* source, QSize size, int frameRate, qint64 bitRate)
{
    if (!isValid() || !source) {
        if (source)
            gst_object_unref(gst_object_ref_sink(source));
        return false;
    }
    // The encoding chain is built once, with the first source, and then stays. Later sources are
    // linked to its head, so switching needs no new negotiation, and the size, frame rate and bit
    // rate remain those of the first call.
    if (!d->videoHead) {
        GstElement* head = make("videoconvert");
        GstElement* encoder = make("vp8enc");
        if (encoder) {
            g_object_set(encoder, "deadline", gint64(1), "cpu-used", 8, nullptr);
            // Zero or less leaves the encoder's default. The property is a 32-bit number, so
            // larger values are cut to its maximum.
            if (bitRate > 0)
                g_object_set(encoder, "target-bitrate", gint(std::min<qint64>(bitRate, G_MAXINT)), nullptr);
        }
        // For 1280 by 720 at 30 this is "video/x-raw,width=1280,height=720,framerate=30/1". The
        // scaler and rate converter before the filter fit whatever the source gives to it.
        const QByteArray raw = QStringLiteral("video/x-raw,width=%1,height=%2,framerate=%3/1")
                                   .arg(size.width()).arg(size.height()).arg(frameRate).toUtf8();
        static const char* const vp8 = "application/x-rtp,media=video,encoding-name=VP8,clock-rate=90000,payload=96";
        GstElement* rtp = capsFilter(vp8);
        if (!addChain(GST_BIN(d->pipeline), {head, make("videoscale"), make("videorate"), capsFilter(raw.constData()),
                                             encoder, make("rtpvp8pay"), rtp}))
            return false;
        d->gate(rtp);
        if (!gst_element_link(rtp, d->webrtc))
            return false;
        Impl::sendOnly(rtp, vp8);
        d->videoHead = head;
    }
    // The head has one sink pad, so the old source has to go before the new one can be linked. If
    // the new one then fails, the peer is left without a video source.
    removeVideoSource();
    gst_bin_add(GST_BIN(d->pipeline), source);
    if (!gst_element_link(source, d->videoHead)) {
        gst_bin_remove(GST_BIN(d->pipeline), source);
        return false;
    }
    // Started only after it is linked, for the reason given in addChain: a live source must find
    // its downstream running.
    if (!gst_element_sync_state_with_parent(source)) {
        gst_element_set_state(source, GST_STATE_NULL);
        gst_bin_remove(GST_BIN(d->pipeline), source);
        return false;
    }
    // Borrowed from the pipeline; recorded only once the source runs, so hasVideoSource() is false
    // after a failure.
    d->videoSource = source;
    return true;
}

void WebRtcPeer::removeVideoSource()
{
    if (!d->videoSource)
        return;
    // Brought to NULL first, which ends its streaming thread, so that no buffer is pushed into the
    // link while it is taken apart. Removing it from the bin drops the bin's reference.
    GstElement* source = std::exchange(d->videoSource, nullptr);
    gst_element_set_state(source, GST_STATE_NULL);
    gst_element_unlink(source, d->videoHead);
    gst_bin_remove(GST_BIN(d->pipeline), source);
}

bool WebRtcPeer::hasVideoSource() const
{
    return d->videoSource != nullptr;
}

QCoro::Task<QString> WebRtcPeer::createOffer()
{
    if (!isValid())
        throw RoomError(RoomError::Kind::media);
    // The peer may be deleted while the coroutine is suspended, so after each wait this is checked
    // before any member is touched.
    QPointer<WebRtcPeer> self(this);
    // An offer made before the media's caps reached webrtcbin lacks their
    // SSRC, and the other side may then not match the packets to a track.
    for (int waited = 0; waited < 150 && !d->sendersReady(); ++waited) {
        // Up to 150 pauses of 20 ms, three seconds in all; after that the offer is made even if
        // some caps are still missing. The pause gives the event loop back, so the thread is not
        // blocked.
        QTimer pause;
        pause.setSingleShot(true);
        pause.start(20);
        co_await pause;
        if (!self || !self->isValid())
            throw RoomError(RoomError::Kind::closed);
    }
    co_return co_await describe(true);
}

QCoro::Task<QString> WebRtcPeer::createAnswer()
{
    // Needs a remote offer set beforehand. No wait for caps here, unlike in createOffer.
    return describe(false);
}

// Creates the description, sets it as the local one and returns its text, in two awaited steps. A
// peer deleted on the way gives a closed error, a failed step a media error.
QCoro::Task<QString> WebRtcPeer::describe(bool offer)
{
    if (!isValid())
        throw RoomError(RoomError::Kind::media);
    QPointer<WebRtcPeer> self(this);
    auto [promise, done] = makePromise();
    g_signal_emit_by_name(d->webrtc, offer ? "create-offer" : "create-answer", nullptr, promise);
    co_await done;
    // Stays null when the peer is gone or the reply failed. Otherwise it becomes a copy owned
    // here, so the promise can be released right after.
    GstWebRTCSessionDescription* description = nullptr;
    if (self && !replyFailed(promise))
        gst_structure_get(gst_promise_get_reply(promise), offer ? "offer" : "answer",
                          GST_TYPE_WEBRTC_SESSION_DESCRIPTION, &description, nullptr);
    gst_promise_unref(promise);
    if (!description || !self || !self->isValid()) {
        if (description)
            gst_webrtc_session_description_free(description);
        throw RoomError(self ? RoomError::Kind::media : RoomError::Kind::closed);
    }
    // The local description has to be set before the text is returned: that is what makes
    // webrtcbin start gathering candidates.
    auto [setting, set] = makePromise();
    g_signal_emit_by_name(d->webrtc, "set-local-description", description, setting);
    co_await set;
    const bool failed = replyFailed(setting);
    gst_promise_unref(setting);
    // The text is taken and everything freed before the checks below, so neither throw leaks the
    // description.
    gchar* text = gst_sdp_message_as_text(description->sdp);
    QString sdp = QString::fromUtf8(text);
    g_free(text);
    gst_webrtc_session_description_free(description);
    if (!self)
        throw RoomError(RoomError::Kind::closed);
    if (failed)
        throw RoomError(RoomError::Kind::media);
    co_return sdp;
}

QCoro::Task<> WebRtcPeer::setRemoteDescription(QString type, QString sdp)
{
    if (!isValid())
        throw RoomError(RoomError::Kind::media);
    // Text that cannot be parsed is a protocol error, as opposed to a media error when webrtcbin
    // refuses a parsed description.
    GstSDPMessage* message = nullptr;
    const QByteArray text = sdp.toUtf8();
    if (gst_sdp_message_new_from_text(text.constData(), &message) != GST_SDP_OK)
        throw RoomError(RoomError::Kind::protocol);
    const GstWebRTCSDPType sdpType =
        type == QLatin1String("offer") ? GST_WEBRTC_SDP_TYPE_OFFER : GST_WEBRTC_SDP_TYPE_ANSWER;
    // Takes ownership of the parsed message, which is therefore freed with the description.
    GstWebRTCSessionDescription* description = gst_webrtc_session_description_new(sdpType, message);
    // The chains present now are part of this negotiation.
    const int chainsOffered = d->chains;
    {
        QMutexLocker lock(&d->midsLock);
        // Filled before the description is handed to webrtcbin, since new pads may appear on a
        // streaming thread before the promise resumes this coroutine.
        d->remoteSections.clear();
        const QStringList mids = midsOf(sdp);
        const QStringList kinds = kindsOf(sdp);
        for (qsizetype i = 0; i < mids.size(); ++i)
            d->remoteSections.append({kinds.value(i), mids.at(i)});
    }
    QPointer<WebRtcPeer> self(this);
    auto [promise, done] = makePromise();
    g_signal_emit_by_name(d->webrtc, "set-remote-description", description, promise);
    co_await done;
    const bool failed = replyFailed(promise);
    gst_promise_unref(promise);
    gst_webrtc_session_description_free(description);
    if (!self)
        throw RoomError(RoomError::Kind::closed);
    if (failed)
        throw RoomError(RoomError::Kind::media);
    // Set before the held candidates are replayed, otherwise addIceCandidate would put them back
    // on the list.
    d->described = true;
    // Uses the count from before the wait: with one chain then and a second added meanwhile, only
    // the first gate opens, and the second waits for the next negotiation.
    d->negotiatedChains = chainsOffered;
    for (const auto& [line, candidate] : std::exchange(d->heldCandidates, {}))
        addIceCandidate(line, candidate);
}

QStringList WebRtcPeer::midsOf(const QString& sdp)
{
    QStringList mids;
    for (const QStringView line : QStringView(sdp).split(QLatin1Char('\n'))) {
        const QStringView trimmed = line.trimmed();
        // Each section gets an entry at once, filled when its mid line follows. One without a mid
        // keeps an empty string, so positions still match those of kindsOf; an "a=mid:" before the
        // first section is ignored. Trimming removes the carriage return that ends SDP lines.
        if (trimmed.startsWith(QLatin1String("m=")))
            mids.append(QString());
        else if (trimmed.startsWith(QLatin1String("a=mid:")) && !mids.isEmpty())
            mids.last() = trimmed.mid(6).toString();
    }
    return mids;
}

void WebRtcPeer::addIceCandidate(int mLineIndex, const QString& candidate)
{
    if (!isValid() || mLineIndex < 0)
        return;
    // webrtcbin needs the remote description to place a candidate, so earlier ones wait here until
    // setRemoteDescription replays them in order.
    if (!d->described) {
        d->heldCandidates.append({mLineIndex, candidate});
        return;
    }
    g_signal_emit_by_name(d->webrtc, "add-ice-candidate", guint(mLineIndex), candidate.toUtf8().constData());
}
