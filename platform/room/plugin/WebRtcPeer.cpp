#include "platform/room/plugin/WebRtcPeer.h"

#include "platform/room/RoomError.h"
#include "platform/room/plugin/GStreamerPromise.h"
#include "platform/room/plugin/GStreamerRuntime.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLoggingCategory>
#include <QtCore/QMutex>
#include <QtCore/QSet>
#include <QtCore/QTimer>
#include <QCoro/QCoroTimer>
#include <QtCore/QPointer>

#define GST_USE_UNSTABLE_API
#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <gst/sdp/sdp.h>
#include <gst/video/video.h>
#include <gst/webrtc/webrtc.h>
#include <nice/agent.h>

#include <atomic>
#include <memory>
#include <vector>

Q_LOGGING_CATEGORY(logPeer, "app.zazor.client.room")

namespace {

// The media sections of a parsed session description, in order.
QList<WebRtcPeer::MediaSection> sectionsIn(const GstSDPMessage* message)
{
    QList<WebRtcPeer::MediaSection> sections;
    for (guint i = 0; i < gst_sdp_message_medias_len(message); ++i) {
        const GstSDPMedia* media = gst_sdp_message_get_media(message, i);
        sections.append({QString::fromUtf8(gst_sdp_media_get_media(media)),
                         QString::fromUtf8(gst_sdp_media_get_attribute_val(media, "mid"))});
    }
    return sections;
}

// The names of the playback echo probes that exist now: a microphone's
// echo canceller refers to one only while it is there (it fails to start
// otherwise).
QMutex probesLock;
QSet<QString>& liveProbes()
{
    static QSet<QString> names;
    return names;
}

bool probeIsLive(const QString& name)
{
    QMutexLocker lock(&probesLock);
    return liveProbes().contains(name);
}

void setProbeLive(const QString& name, bool live)
{
    QMutexLocker lock(&probesLock);
    live ? void(liveProbes().insert(name)) : void(liveProbes().remove(name));
}

GstElement* make(const char* factory)
{
    GstElement* element = gst_element_factory_make(factory, nullptr);
    if (!element)
        qCWarning(logPeer) << "missing GStreamer element" << factory;
    return element;
}

// Starts a chain's elements with their bin, downstream first: a live
// source that starts before the elements it feeds are playing gets its
// first buffers refused and stops for good.
void startChain(const std::vector<GstElement*>& chain)
{
    for (auto element = std::rbegin(chain); element != std::rend(chain); ++element)
        gst_element_sync_state_with_parent(*element);
}

// Adds the elements to the bin and links them in order, and starts them
// unless told not to (a chain whose end is linked afterwards); on failure
// the ones made are dropped. Every element must be non-null.
bool addChain(GstBin* bin, const std::vector<GstElement*>& chain, bool start = true)
{
    for (GstElement* element : chain) {
        if (!element) {
            for (GstElement* made : chain)
                if (made)
                    gst_object_unref(gst_object_ref_sink(made));
            return false;
        }
    }
    for (GstElement* element : chain)
        gst_bin_add(bin, element);
    GstElement* previous = nullptr;
    for (GstElement* element : chain) {
        if (previous && !gst_element_link(previous, element))
            return false;
        previous = element;
    }
    if (start)
        startChain(chain);
    return true;
}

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

struct WebRtcPeer::Impl {
    WebRtcPeer* q = nullptr;
    Config config;
    GstElement* pipeline = nullptr;
    GstElement* webrtc = nullptr;
    GstElement* audioVolume = nullptr;
    GstElement* videoSource = nullptr;
    GstElement* videoHead = nullptr;
    bool stopped = false;
    bool described = false;
    // Send chains are numbered as they are added; webrtcbin takes a chain's
    // buffers only once a negotiation that includes it has completed.
    int chains = 0;
    std::atomic<int> negotiatedChains{0};
    // The remote description's media sections (kind and mid) and those
    // whose pads came; used on streaming threads.
    QMutex midsLock;
    QList<MediaSection> remoteSections;
    QSet<QString> claimedMids;
    QList<std::pair<int, QString>> heldCandidates;
    // Answers awaited from webrtcbin: stop() gives them up, since a
    // webrtcbin that stops drops the work it has not done unanswered.
    QList<GStreamerPromise*> pending;
    // The received audio is mixed into one playback (the echo canceller
    // compares the microphone with one stream); made with the first
    // received audio, on a streaming thread.
    QMutex playbackLock;
    GstElement* mixer = nullptr;
    // The playback's echo probe, made with the peer so that a microphone's
    // echo canceller finds it from the start; held until it is placed.
    GstElement* echoProbe = nullptr;

    // While it lives, stop() interrupts the promise.
    struct Pending {
        QPointer<WebRtcPeer> peer;
        GStreamerPromise* promise;
        Pending(WebRtcPeer* q, GStreamerPromise* p) : peer(q), promise(p) { q->d->pending.append(p); }
        ~Pending()
        {
            if (peer)
                peer->d->pending.removeOne(promise);
        }
        Pending(const Pending&) = delete;
        Pending& operator=(const Pending&) = delete;
    };

    // ---- GStreamer threads: post to the peer's thread only --------------------
    static void onIceCandidate(GstElement*, guint mLineIndex, gchar* candidate, gpointer data)
    {
        auto* self = static_cast<Impl*>(data);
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
        if (state == GST_WEBRTC_PEER_CONNECTION_STATE_CONNECTED)
            QMetaObject::invokeMethod(self->q, [q = self->q] { Q_EMIT q->connected(); }, Qt::QueuedConnection);
        else if (state == GST_WEBRTC_PEER_CONNECTION_STATE_FAILED)
            QMetaObject::invokeMethod(self->q, [q = self->q] { Q_EMIT q->failed(); }, Qt::QueuedConnection);
    }

    static void onPadAdded(GstElement*, GstPad* pad, gpointer data)
    {
        if (GST_PAD_DIRECTION(pad) == GST_PAD_SRC)
            static_cast<Impl*>(data)->receive(pad);
    }

    static GstFlowReturn onVideoSample(GstAppSink* sink, gpointer data)
    {
        auto* self = static_cast<Impl*>(data);
        GstSample* sample = gst_app_sink_pull_sample(sink);
        if (!sample)
            return GST_FLOW_OK;
        QImage frame = toFrame(sample);
        gst_sample_unref(sample);
        const QString key = QString::fromUtf8(static_cast<const char*>(g_object_get_data(G_OBJECT(sink), "room-key")));
        if (!frame.isNull())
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
                double loudest = -200;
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
        gst_message_unref(message);
        return GST_BUS_DROP;
    }

    // A copy of the sample's RGBA pixels, so the buffer goes back at once.
    static QImage toFrame(GstSample* sample)
    {
        GstVideoInfo info;
        if (!gst_video_info_from_caps(&info, gst_sample_get_caps(sample)))
            return {};
        GstVideoFrame mapped;
        if (!gst_video_frame_map(&mapped, &info, gst_sample_get_buffer(sample), GST_MAP_READ))
            return {};
        const QSize size(GST_VIDEO_INFO_WIDTH(&info), GST_VIDEO_INFO_HEIGHT(&info));
        QImage frame(size, QImage::Format_RGBA8888);
        if (!frame.isNull()) {
            const int rowBytes = size.width() * 4;
            const auto* from = static_cast<const uchar*>(GST_VIDEO_FRAME_PLANE_DATA(&mapped, 0));
            const int fromStride = GST_VIDEO_FRAME_PLANE_STRIDE(&mapped, 0);
            for (int row = 0; row < size.height(); ++row)
                memcpy(frame.scanLine(row), from + row * fromStride, rowBytes);
        }
        gst_video_frame_unmap(&mapped);
        return frame;
    }

    // On a streaming thread: decode what arrives on a new pad.
    void receive(GstPad* pad)
    {
        GstCaps* caps = gst_pad_get_current_caps(pad);
        if (!caps)
            caps = gst_pad_query_caps(pad, nullptr);
        const GstStructure* s = gst_caps_get_structure(caps, 0);
        const QString media = QString::fromUtf8(gst_structure_get_string(s, "media"));
        gst_caps_unref(caps);
        QString key;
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
            for (const MediaSection& section : std::as_const(remoteSections)) {
                if (section.kind == media && !claimedMids.contains(section.mid)) {
                    mid = section.mid;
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
        if (decoder) {
            g_object_set_data_full(G_OBJECT(decoder), "room-key", g_strdup(key.toUtf8().constData()), g_free);
            g_signal_connect(decoder, "pad-added", G_CALLBACK(&Impl::onDecoded), this);
        }
        if (!addChain(GST_BIN(pipeline), {queue, decoder}))
            return;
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

    // Each received audio stream is measured and fed to the playback mixer.
    GstElement* receiveAudio()
    {
        GstElement* mixed = playbackMixer();
        if (!mixed)
            return nullptr;
        GstElement* queue = make("queue");
        GstElement* level = make("level");
        if (level)
            g_object_set(level, "post-messages", TRUE, "interval", guint64(100 * GST_MSECOND), nullptr);
        GstElement* resample = make("audioresample");
        if (!addChain(GST_BIN(pipeline), {queue, make("audioconvert"), level, resample}))
            return nullptr;
        if (!gst_element_link(resample, mixed))
            return nullptr;
        return queue;
    }

    // audiomixer, then the echo probe (if any) and the sink; made once.
    GstElement* playbackMixer()
    {
        QMutexLocker lock(&playbackLock);
        if (mixer)
            return mixer;
        GstElement* mixing = make("audiomixer");
        // Output starts with the first stream, not at the pipeline's start
        // (which would be seconds of silence to catch up).
        if (mixing)
            g_object_set(mixing, "start-time-selection", 1 /* first */, nullptr);
        GstElement* sink = config.makeAudioSink ? config.makeAudioSink() : nullptr;
        if (!sink) {
            sink = make("fakesink");
            if (sink)
                g_object_set(sink, "async", FALSE, nullptr);
        }
        bool built = false;
        if (GstElement* probe = std::exchange(echoProbe, nullptr)) {
            // The probe and the echo canceller must run at the same rate.
            built = addChain(GST_BIN(pipeline), {mixing, make("audioconvert"), make("audioresample"),
                                                 capsFilter(processingCaps), probe, make("audioconvert"), sink});
            gst_object_unref(probe);
        } else {
            built = addChain(GST_BIN(pipeline), {mixing, make("audioconvert"), make("audioresample"), sink});
        }
        if (built)
            mixer = mixing;
        return mixer;
    }

    // The format the echo canceller and its probe work in.
    static constexpr const char* processingCaps = "audio/x-raw,format=S16LE,layout=interleaved,rate=48000";

    // webrtcdsp as the configuration asks, or none when nothing is asked.
    GstElement* audioProcessor()
    {
        const Config::AudioProcessing& asked = config.audioProcessing;
        if (!asked.any())
            return nullptr;
        GstElement* dsp = make("webrtcdsp");
        if (!dsp)
            return nullptr;
        bool cancelEcho = asked.echoCancellation && !config.echoProbe.isEmpty() && probeIsLive(config.echoProbe);
        if (asked.echoCancellation && !cancelEcho)
            qCWarning(logPeer) << "no playback to cancel the echo of: echo cancellation is off";
        g_object_set(dsp, "echo-cancel", cancelEcho ? TRUE : FALSE, "gain-control", asked.gainControl ? TRUE : FALSE,
                     "noise-suppression", asked.noiseSuppression ? TRUE : FALSE, "high-pass-filter",
                     asked.highPassFilter ? TRUE : FALSE, nullptr);
        if (cancelEcho)
            g_object_set(dsp, "probe", config.echoProbe.toUtf8().constData(), nullptr);
        // The probe plays in another pipeline, whose clock times say
        // nothing here: the canceller finds the delay itself.
        if (cancelEcho && g_object_class_find_property(G_OBJECT_GET_CLASS(dsp), "delay-agnostic"))
            g_object_set(dsp, "delay-agnostic", TRUE, nullptr);
        return dsp;
    }

    GstElement* receiveVideo(const QString& key)
    {
        GstElement* queue = make("queue");
        GstElement* sink = make("appsink");
        if (sink) {
            g_object_set_data_full(G_OBJECT(sink), "room-key", g_strdup(key.toUtf8().constData()), g_free);
            g_object_set(sink, "max-buffers", 1u, "drop", TRUE, "sync", FALSE, nullptr);
            GstAppSinkCallbacks callbacks{};
            callbacks.new_sample = onVideoSample;
            gst_app_sink_set_callbacks(GST_APP_SINK(sink), &callbacks, this, nullptr);
        }
        if (!addChain(GST_BIN(pipeline), {queue, make("videoconvert"), capsFilter("video/x-raw,format=RGBA"), sink}))
            return nullptr;
        return queue;
    }

    struct Gate {
        Impl* impl;
        int chain;
    };

    // Drops a send chain's buffers until webrtcbin can take them: earlier,
    // it refuses them and a live source stops for good.
    static GstPadProbeReturn onOutgoing(GstPad*, GstPadProbeInfo*, gpointer data)
    {
        auto* gate = static_cast<Gate*>(data);
        return gate->chain > gate->impl->negotiatedChains.load() ? GST_PAD_PROBE_DROP : GST_PAD_PROBE_OK;
    }

    void gate(GstElement* last)
    {
        GstPad* src = gst_element_get_static_pad(last, "src");
        gst_pad_add_probe(src, GST_PAD_PROBE_TYPE_BUFFER, &Impl::onOutgoing, new Gate{this, ++chains},
                          [](gpointer data) { delete static_cast<Gate*>(data); });
        gst_object_unref(src);
    }

    // Every sending pad of webrtcbin has its caps (the media flow).
    bool sendersReady()
    {
        bool ready = true;
        GstIterator* pads = gst_element_iterate_sink_pads(webrtc);
        GValue item = G_VALUE_INIT;
        while (gst_iterator_next(pads, &item) == GST_ITERATOR_OK) {
            GstCaps* caps = gst_pad_get_current_caps(GST_PAD(g_value_get_object(&item)));
            if (caps)
                gst_caps_unref(caps);
            else
                ready = false;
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
        GObject* ice = nullptr;
        g_object_get(webrtc, "ice-agent", &ice, nullptr);
        if (!ice)
            return;
        NiceAgent* agent = nullptr;
        g_object_get(ice, "agent", &agent, nullptr);
        if (agent) {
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
    for (const QString& turn : std::as_const(d->config.turnServers)) {
        gboolean added = FALSE;
        g_signal_emit_by_name(d->webrtc, "add-turn-server", turn.toUtf8().constData(), &added);
    }
    gst_bin_add(GST_BIN(d->pipeline), d->webrtc);
    if (!d->config.playbackProbe.isEmpty()) {
        d->echoProbe = make("webrtcechoprobe");
        if (d->echoProbe) {
            gst_object_set_name(GST_OBJECT(d->echoProbe), d->config.playbackProbe.toUtf8().constData());
            gst_object_ref_sink(d->echoProbe);
            setProbeLive(d->config.playbackProbe, true);
        }
    }
    if (d->config.loopbackOnly)
        d->useLoopbackOnly();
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
    if (!d->pipeline || d->stopped)
        return;
    d->stopped = true;
    // Stopping joins every streaming thread, so nothing posts afterwards.
    gst_element_set_state(d->pipeline, GST_STATE_NULL);
    // Each given-up call resumes (from the event loop) and throws.
    for (GStreamerPromise* promise : std::as_const(d->pending))
        promise->interrupt();
    if (!d->config.playbackProbe.isEmpty())
        setProbeLive(d->config.playbackProbe, false);
    if (d->echoProbe)
        gst_object_unref(std::exchange(d->echoProbe, nullptr));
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
    d->mixer = nullptr;
}

GstElement* WebRtcPeer::pipeline() const
{
    return d->pipeline;
}

bool WebRtcPeer::addAudioSource(GstElement* source, bool discontinuous)
{
    if (!isValid() || d->audioVolume || !source) {
        if (source)
            gst_object_unref(gst_object_ref_sink(source));
        return false;
    }
    GstElement* volume = make("volume");
    GstElement* encoder = make("opusenc");
    if (encoder)
        g_object_set(encoder, "dtx", discontinuous ? TRUE : FALSE, nullptr);
    static const char* const opus = "application/x-rtp,media=audio,encoding-name=OPUS,clock-rate=48000,payload=111";
    GstElement* rtp = capsFilter(opus);
    std::vector<GstElement*> chain{source, make("audioconvert"), make("audioresample")};
    // Echo cancellation, gain control and noise suppression, as asked, on
    // the captured audio.
    if (GstElement* dsp = d->audioProcessor())
        chain.insert(chain.end(), {capsFilter(Impl::processingCaps), dsp, make("audioconvert")});
    chain.insert(chain.end(), {volume, encoder, make("rtpopuspay"), rtp});
    // Started once linked to webrtcbin: a buffer that reaches an unlinked
    // end stops the source for good.
    if (!addChain(GST_BIN(d->pipeline), chain, false))
        return false;
    d->gate(rtp);
    if (!gst_element_link(rtp, d->webrtc))
        return false;
    Impl::sendOnly(rtp, opus);
    startChain(chain);
    d->audioVolume = volume;
    return true;
}

void WebRtcPeer::setAudioMuted(bool muted)
{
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
    if (!d->videoHead) {
        GstElement* head = make("videoconvert");
        GstElement* encoder = make("vp8enc");
        if (encoder) {
            g_object_set(encoder, "deadline", gint64(1), "cpu-used", 8, nullptr);
            if (bitRate > 0)
                g_object_set(encoder, "target-bitrate", gint(std::min<qint64>(bitRate, G_MAXINT)), nullptr);
        }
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
    removeVideoSource();
    gst_bin_add(GST_BIN(d->pipeline), source);
    if (!gst_element_link(source, d->videoHead)) {
        gst_bin_remove(GST_BIN(d->pipeline), source);
        return false;
    }
    if (!gst_element_sync_state_with_parent(source)) {
        gst_element_set_state(source, GST_STATE_NULL);
        gst_bin_remove(GST_BIN(d->pipeline), source);
        return false;
    }
    d->videoSource = source;
    return true;
}

void WebRtcPeer::removeVideoSource()
{
    if (!d->videoSource)
        return;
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
    QPointer<WebRtcPeer> self(this);
    // An offer made before the media's caps reached webrtcbin lacks their
    // SSRC, and the other side may then not match the packets to a track.
    for (int waited = 0; waited < 150 && !d->sendersReady(); ++waited) {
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
    return describe(false);
}

QCoro::Task<QString> WebRtcPeer::describe(bool offer)
{
    if (!isValid())
        throw RoomError(RoomError::Kind::media);
    QPointer<WebRtcPeer> self(this);
    GStreamerPromise created(d->config.answerTimeout);
    {
        Impl::Pending waiting(this, &created);
        g_signal_emit_by_name(d->webrtc, offer ? "create-offer" : "create-answer", nullptr, created.get());
        co_await created;
    }
    if (!self || !self->isValid())
        throw RoomError(RoomError::Kind::closed);
    GstWebRTCSessionDescription* description = nullptr;
    if (const GstStructure* reply = created.reply())
        gst_structure_get(reply, offer ? "offer" : "answer", GST_TYPE_WEBRTC_SESSION_DESCRIPTION, &description,
                          nullptr);
    if (!description)
        throw RoomError(RoomError::Kind::media);
    gchar* text = gst_sdp_message_as_text(description->sdp);
    QString sdp = QString::fromUtf8(text);
    g_free(text);
    GStreamerPromise setting(d->config.answerTimeout);
    {
        Impl::Pending waiting(this, &setting);
        g_signal_emit_by_name(d->webrtc, "set-local-description", description, setting.get());
        gst_webrtc_session_description_free(description);
        co_await setting;
    }
    if (!self || !self->isValid())
        throw RoomError(RoomError::Kind::closed);
    if (!setting.succeeded())
        throw RoomError(RoomError::Kind::media);
    co_return sdp;
}

QCoro::Task<> WebRtcPeer::setRemoteDescription(QString type, QString sdp)
{
    if (!isValid())
        throw RoomError(RoomError::Kind::media);
    GstSDPMessage* message = nullptr;
    const QByteArray text = sdp.toUtf8();
    if (gst_sdp_message_new_from_text(text.constData(), &message) != GST_SDP_OK)
        throw RoomError(RoomError::Kind::protocol);
    {
        QMutexLocker lock(&d->midsLock);
        d->remoteSections = sectionsIn(message);
    }
    const GstWebRTCSDPType sdpType =
        type == QLatin1String("offer") ? GST_WEBRTC_SDP_TYPE_OFFER : GST_WEBRTC_SDP_TYPE_ANSWER;
    GstWebRTCSessionDescription* description = gst_webrtc_session_description_new(sdpType, message);
    // The chains present now are part of this negotiation.
    const int chainsOffered = d->chains;
    QPointer<WebRtcPeer> self(this);
    GStreamerPromise setting(d->config.answerTimeout);
    {
        Impl::Pending waiting(this, &setting);
        g_signal_emit_by_name(d->webrtc, "set-remote-description", description, setting.get());
        gst_webrtc_session_description_free(description);
        co_await setting;
    }
    if (!self || !self->isValid())
        throw RoomError(RoomError::Kind::closed);
    if (!setting.succeeded())
        throw RoomError(RoomError::Kind::media);
    d->described = true;
    d->negotiatedChains = chainsOffered;
    for (const auto& [line, candidate] : std::exchange(d->heldCandidates, {}))
        addIceCandidate(line, candidate);
}

QList<WebRtcPeer::MediaSection> WebRtcPeer::sectionsOf(const QString& sdp)
{
    const QByteArray text = sdp.toUtf8();
    if (text.isEmpty() || !GStreamerRuntime::start())
        return {};
    GstSDPMessage* message = nullptr;
    if (gst_sdp_message_new_from_text(text.constData(), &message) != GST_SDP_OK)
        return {};
    QList<MediaSection> sections = sectionsIn(message);
    gst_sdp_message_free(message);
    return sections;
}

QStringList WebRtcPeer::midsOf(const QString& sdp)
{
    QStringList mids;
    for (const MediaSection& section : sectionsOf(sdp))
        mids.append(section.mid);
    return mids;
}

void WebRtcPeer::addIceCandidate(int mLineIndex, const QString& candidate)
{
    if (!isValid() || mLineIndex < 0)
        return;
    if (!d->described) {
        d->heldCandidates.append({mLineIndex, candidate});
        return;
    }
    g_signal_emit_by_name(d->webrtc, "add-ice-candidate", guint(mLineIndex), candidate.toUtf8().constData());
}
