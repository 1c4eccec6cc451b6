/*
 * Re-encodes, measures and joins movies and takes stills from them with short-lived GStreamer
 * pipelines. The coroutine methods at the end run a blocking function on a Qt Concurrent worker
 * and turn its result into a value or an exception. A decoder shows its pads only once its
 * pipeline is starting, so pad-added handlers build the rest of each pipeline then, working
 * through a struct passed as their data pointer. Joining takes two passes: each segment is first
 * decoded for its timing and sound, then the pictures are concatenated and encoded while the
 * collected sound is fed from memory.
 */
#include "platform/media/plugin/GStreamerVideoTranscoder.h"

#include "platform/room/plugin/GStreamerRuntime.h"

#include <QCoro/QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QFile>

#include <gst/app/gstappsink.h>
#include <gst/app/gstappsrc.h>
#include <gst/gst.h>
#include <gst/video/video.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace gstreamer_video_transcoder {

// Bounds how late a cancel is noticed, and sets the pace of progress reports.
constexpr GstClockTime watchInterval = 250 * GST_MSECOND;
// Limits each wait for a paused pipeline, and the wait for the still picture.
constexpr GstClockTime settleTimeout = 10 * GST_SECOND;

// Owns one reference of a GStreamer object.
template <class T> struct Ref {
    T* value = nullptr;
    Ref() = default;
    // Takes over a reference the caller already holds, such as the one gst_element_get_static_pad
    // returns, and adds none. A borrowed pad, like the one a pad-added handler receives, must not
    // be wrapped, or a reference that belongs to someone else would be dropped.
    explicit Ref(T* taken) : value(taken) {}
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    ~Ref()
    {
        if (value)
            gst_object_unref(value);
    }
    T* get() const { return value; }
    explicit operator bool() const { return value != nullptr; }
};

// A pipeline that is stopped and released when it goes.
struct Pipeline {
    GstElement* pipeline = gst_pipeline_new(nullptr);
    // A new pipeline carries a floating reference; sinking it makes it ours, which the unref in
    // the destructor balances.
    Pipeline() { gst_object_ref_sink(pipeline); }
    Pipeline(const Pipeline&) = delete;
    Pipeline& operator=(const Pipeline&) = delete;
    ~Pipeline()
    {
        // An element must be in the NULL state before its last reference goes; this step also
        // stops the streaming threads that run the handlers and probes.
        gst_element_set_state(pipeline, GST_STATE_NULL);
        gst_object_unref(pipeline);
    }
    // Returns a borrowed pointer, since the bin owns the element from here on. It is null when the
    // factory is missing; chain() accepts that null and reports it, so callers check by hand only
    // the elements they configure before chaining.
    GstElement* add(const char* factory)
    {
        GstElement* element = gst_element_factory_make(factory, nullptr);
        if (element)
            gst_bin_add(GST_BIN(pipeline), element);
        return element;
    }
};

// Links elements in a row; false when one is missing or a link fails.
bool chain(std::initializer_list<GstElement*> elements)
{
    GstElement* previous = nullptr;
    for (GstElement* element : elements) {
        if (!element)
            return false;
        if (previous && !gst_element_link(previous, element))
            return false;
        previous = element;
    }
    return true;
}

// Elements added to a pipeline that is already starting stay in NULL until they are raised to its
// state, and would refuse data until then.
void syncAll(std::initializer_list<GstElement*> elements)
{
    for (GstElement* element : elements)
        gst_element_sync_state_with_parent(element);
}

// Prefers the caps already negotiated and falls back to what the pad could offer. Only the first
// structure's name is compared, so "video/" matches "video/x-raw".
bool isKind(GstPad* pad, const char* prefix)
{
    GstCaps* caps = gst_pad_get_current_caps(pad);
    if (!caps)
        caps = gst_pad_query_caps(pad, nullptr);
    if (!caps)
        return false;
    const bool matches = gst_caps_get_size(caps) > 0 &&
                         g_str_has_prefix(gst_structure_get_name(gst_caps_get_structure(caps, 0)), prefix);
    gst_caps_unref(caps);
    return matches;
}

// Gives an empty size when no caps are negotiated yet or they lack a width or height; fitted() has
// a case for that.
QSize padSize(GstPad* pad)
{
    QSize size;
    if (GstCaps* caps = gst_pad_get_current_caps(pad)) {
        int width = 0;
        int height = 0;
        const GstStructure* structure = gst_caps_get_structure(caps, 0);
        if (gst_structure_get_int(structure, "width", &width) && gst_structure_get_int(structure, "height", &height))
            size = QSize(width, height);
        gst_caps_unref(caps);
    }
    return size;
}

// The size within the preset's frame, keeping the picture's shape, never
// larger than the source, in even numbers as H.264 wants.
QSize fitted(QSize source, const VideoTranscoder::Preset& preset)
{
    // With the source size unknown, the whole frame of the preset is used.
    if (source.isEmpty())
        return {preset.maxWidth, preset.maxHeight};
    const double scale = std::min({1.0, double(preset.maxWidth) / source.width(), double(preset.maxHeight) / source.height()});
    // Rounds to the nearest even number, and to at least 2 so that a very thin picture never gets
    // a zero side. A 1080×1920 source in a 1280×720 frame has scale 0.375, giving 405×720; 405 / 2
    // rounds up to 203, so the result is 406×720.
    const auto even = [](double value) { return std::max(2, int(std::lround(value / 2)) * 2); };
    return {even(source.width() * scale), even(source.height() * scale)};
}

// The caller owns the returned caps and drops them after setting them on a filter, which keeps its
// own reference. Square pixels make width and height the shape that is shown.
GstCaps* rawVideoCaps(QSize size)
{
    return gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, "I420", "width", G_TYPE_INT, size.width(),
                               "height", G_TYPE_INT, size.height(), "pixel-aspect-ratio", GST_TYPE_FRACTION, 1, 1,
                               nullptr);
}

// Cancelled comes only from a cancel flag, so a run without one ends as done or failed.
enum class Ending { done, failed, cancelled };

// Plays the pipeline to its end on this thread, reporting the position as
// a fraction of the length every quarter of a second.
Ending runToEnd(GstElement* pipeline, const VideoTranscoder::Progress& progress,
                const VideoTranscoder::CancelFlag& cancel)
{
    // Work cancelled while it waited for a worker thread ends here, before the pipeline is
    // started.
    if (cancel && cancel->load())
        return Ending::cancelled;
    if (gst_element_set_state(pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE)
        return Ending::failed;
    Ref<GstBus> bus(gst_element_get_bus(pipeline));
    for (;;) {
        // Waits at most one interval. Messages of other types are dropped by the filtered pop, and
        // a null result means the time ran out, which leads on to the cancel check and the
        // progress report below.
        GstMessage* message = gst_bus_timed_pop_filtered(
            bus.get(), watchInterval, GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
        if (message) {
            const bool finished = GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS;
            gst_message_unref(message);
            return finished ? Ending::done : Ending::failed;
        }
        if (cancel && cancel->load())
            return Ending::cancelled;
        gint64 position = 0;
        gint64 length = 0;
        // Position and length may not be known while the decoder is still starting; that round
        // then goes without a report. The clamp keeps the fraction in range when the position runs
        // past the stated length.
        if (progress && gst_element_query_position(pipeline, GST_FORMAT_TIME, &position) &&
            gst_element_query_duration(pipeline, GST_FORMAT_TIME, &length) && length > 0) {
            progress(std::clamp(double(position) / double(length), 0.0, 1.0));
        }
    }
}

// What the decoder's pads are joined to while a movie is re-encoded.
struct EncodeTargets {
    Pipeline* pipeline;
    GstElement* mux;
    VideoTranscoder::Preset preset;
};

// Builds the path from one decoded picture stream to a new track of the muxer. The order matters:
// the branch is linked, joined to the muxer and raised to the pipeline's state, and the decoder's
// pad is linked last, so the first buffer meets elements that are ready for it.
void linkVideoBranch(EncodeTargets& targets, GstPad* pad)
{
    Pipeline& p = *targets.pipeline;
    GstElement* queue = p.add("queue");
    GstElement* convert = p.add("videoconvert");
    GstElement* scale = p.add("videoscale");
    GstElement* filter = p.add("capsfilter");
    GstElement* encoder = p.add("openh264enc");
    GstElement* parse = p.add("h264parse");
    // These two are configured before chain() runs, so they need their own null check.
    if (!filter || !encoder)
        return;
    GstCaps* caps = rawVideoCaps(fitted(padSize(pad), targets.preset));
    g_object_set(filter, "caps", caps, nullptr);
    gst_caps_unref(caps);
    g_object_set(encoder, "bitrate", guint(targets.preset.videoBitsPerSecond), nullptr);
    if (!chain({queue, convert, scale, filter, encoder, parse}))
        return;
    Ref<GstPad> sink(gst_element_get_static_pad(queue, "sink"));
    Ref<GstPad> muxPad(gst_element_request_pad_simple(targets.mux, "video_%u"));
    Ref<GstPad> parsed(gst_element_get_static_pad(parse, "src"));
    if (!muxPad || gst_pad_link(parsed.get(), muxPad.get()) != GST_PAD_LINK_OK)
        return;
    syncAll({queue, convert, scale, filter, encoder, parse});
    gst_pad_link(pad, sink.get());
}

// Does for sound what linkVideoBranch does for the picture, in the same order. No caps are forced,
// so the sample rate and channel count are what the converters and the encoder agree on.
void linkAudioBranch(EncodeTargets& targets, GstPad* pad)
{
    Pipeline& p = *targets.pipeline;
    GstElement* queue = p.add("queue");
    GstElement* convert = p.add("audioconvert");
    GstElement* resample = p.add("audioresample");
    GstElement* encoder = p.add("voaacenc");
    // Lets encoded sound wait here on its own thread while the muxer, which interleaves its tracks
    // by time, is taking picture data.
    GstElement* after = p.add("queue");
    if (!encoder)
        return;
    // g_object_set is variadic and converts nothing, so the value is cast to the type the property
    // has: signed here, unsigned for the video encoder.
    g_object_set(encoder, "bitrate", gint(targets.preset.audioBitsPerSecond), nullptr);
    if (!chain({queue, convert, resample, encoder, after}))
        return;
    Ref<GstPad> sink(gst_element_get_static_pad(queue, "sink"));
    Ref<GstPad> muxPad(gst_element_request_pad_simple(targets.mux, "audio_%u"));
    Ref<GstPad> encoded(gst_element_get_static_pad(after, "src"));
    if (!muxPad || gst_pad_link(encoded.get(), muxPad.get()) != GST_PAD_LINK_OK)
        return;
    syncAll({queue, convert, resample, encoder, after});
    gst_pad_link(pad, sink.get());
}

// Runs once for each stream the decoder finds. Streams that are neither picture nor sound, such as
// subtitles, are not carried over.
void encodePadAdded(GstElement*, GstPad* pad, gpointer data)
{
    auto& targets = *static_cast<EncodeTargets*>(data);
    if (isKind(pad, "video/"))
        linkVideoBranch(targets, pad);
    else if (isKind(pad, "audio/"))
        linkAudioBranch(targets, pad);
}

Ending compressNow(const QString& source, const QString& output, const VideoTranscoder::Preset& preset,
                   const VideoTranscoder::Progress& progress, const VideoTranscoder::CancelFlag& cancel)
{
    if (!GStreamerRuntime::start())
        return Ending::failed;
    Pipeline p;
    GstElement* file = p.add("filesrc");
    GstElement* decode = p.add("decodebin");
    GstElement* mux = p.add("mp4mux");
    GstElement* sink = p.add("filesink");
    // The two halves are not connected yet; encodePadAdded puts the encoding branches between them
    // once the streams are known.
    if (!chain({file, decode}) || !chain({mux, sink}))
        return Ending::failed;
    g_object_set(file, "location", source.toLocal8Bit().constData(), nullptr);
    g_object_set(sink, "location", output.toLocal8Bit().constData(), nullptr);
    // Places the movie's index ahead of its data, so that playback can begin before the whole file
    // has arrived.
    g_object_set(mux, "faststart", TRUE, nullptr);
    EncodeTargets targets{&p, mux, preset};
    g_signal_connect(decode, "pad-added", G_CALLBACK(encodePadAdded), &targets);
    return runToEnd(p.pipeline, progress, cancel);
}

// Rolls a decoding pipeline of the file into PAUSED with its first video
// pad joined to `tail` (when given); false when it does not get there.
struct Probe {
    Pipeline pipeline;
    GstElement* tail = nullptr;

    static void padAdded(GstElement*, GstPad* pad, gpointer data)
    {
        auto* probe = static_cast<Probe*>(data);
        GstElement* target = probe->tail;
        if (!isKind(pad, "video/") || !target)
            return;
        // Only the first picture stream is taken; later ones find the input already linked.
        Ref<GstPad> sink(gst_element_get_static_pad(target, "sink"));
        if (!gst_pad_is_linked(sink.get()))
            gst_pad_link(pad, sink.get());
    }

    bool open(const QString& file, GstElement* videoTail)
    {
        if (!QFile::exists(file))
            return false;
        // Set before the pipeline starts, because padAdded reads it from a streaming thread. The
        // tail must already be in this probe's pipeline, so that it changes state together with
        // the decoder.
        tail = videoTail;
        GstElement* source = pipeline.add("filesrc");
        GstElement* decode = pipeline.add("decodebin");
        if (!chain({source, decode}))
            return false;
        g_object_set(source, "location", file.toLocal8Bit().constData(), nullptr);
        g_signal_connect(decode, "pad-added", G_CALLBACK(padAdded), this);
        return settle(gst_element_set_state(pipeline.pipeline, GST_STATE_PAUSED));
    }

    // Going to PAUSED is usually asynchronous: it completes when the sink holds its first buffer.
    // Running out of time counts as failure, as does a pipeline that rests in another state.
    bool settle(GstStateChangeReturn change)
    {
        if (change == GST_STATE_CHANGE_FAILURE)
            return false;
        GstState state = GST_STATE_NULL;
        return gst_element_get_state(pipeline.pipeline, &state, nullptr, settleTimeout) == GST_STATE_CHANGE_SUCCESS &&
               state == GST_STATE_PAUSED;
    }
};

std::optional<double> durationNow(const QString& file)
{
    if (!GStreamerRuntime::start())
        return std::nullopt;
    Probe probe;
    GstElement* sink = probe.pipeline.add("fakesink");
    // The sink is fed by a picture stream only, so a file with sound alone never completes the
    // pause and gets no duration.
    if (!sink || !probe.open(file, sink))
        return std::nullopt;
    gint64 length = 0;
    if (!gst_element_query_duration(probe.pipeline.pipeline, GST_FORMAT_TIME, &length) || length <= 0)
        return std::nullopt;
    // GStreamer counts nanoseconds: 1,500,000,000 becomes 1.5.
    return double(length) / GST_SECOND;
}

// Opens the file paused, seeks if asked, and takes the one frame the sink holds; the pipeline
// never plays.
QImage frameNow(const QString& file, double seconds, int maxPixels)
{
    if (!GStreamerRuntime::start())
        return {};
    Probe probe;
    GstElement* convert = probe.pipeline.add("videoconvert");
    GstElement* flip = probe.pipeline.add("videoflip");
    GstElement* sink = probe.pipeline.add("appsink");
    if (!chain({convert, flip, sink}))
        return {};
    // The recorded orientation is applied before the picture is taken.
    gst_util_set_object_arg(G_OBJECT(flip), "video-direction", "auto");
    // Must match the QImage format used below, which reads the bytes as they lie in the buffer.
    GstCaps* caps = gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, "RGBA", nullptr);
    g_object_set(sink, "caps", caps, "sync", FALSE, nullptr);
    gst_caps_unref(caps);
    if (!probe.open(file, convert))
        return {};
    // At zero the frame already held by the sink is the right one. Otherwise the flush discards it
    // and the accurate flag asks for the exact time instead of a nearby key frame; the sink then
    // has to fill again, which is why settle() is told the change is still under way.
    if (seconds > 0) {
        const auto at = gint64(seconds * GST_SECOND);
        if (!gst_element_seek_simple(probe.pipeline.pipeline, GST_FORMAT_TIME,
                                     GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE), at) ||
            !probe.settle(GST_STATE_CHANGE_ASYNC))
            return {};
    }
    GstSample* sample = gst_app_sink_try_pull_preroll(GST_APP_SINK(sink), settleTimeout);
    if (!sample)
        return {};
    QImage picture;
    GstVideoInfo info;
    GstMapInfo map;
    GstBuffer* buffer = gst_sample_get_buffer(sample);
    if (gst_video_info_from_caps(&info, gst_sample_get_caps(sample)) && buffer &&
        gst_buffer_map(buffer, &map, GST_MAP_READ)) {
        // The QImage constructor only wraps the mapped memory, with the row stride GStreamer
        // reports. The copy gives the picture its own bytes before the buffer is unmapped.
        picture = QImage(map.data, GST_VIDEO_INFO_WIDTH(&info), GST_VIDEO_INFO_HEIGHT(&info),
                         GST_VIDEO_INFO_PLANE_STRIDE(&info, 0), QImage::Format_RGBA8888)
                      .copy();
        gst_buffer_unmap(buffer, &map);
    }
    gst_sample_unref(sample);
    // Only shrinks: with maxPixels 320, a 1920×1080 frame becomes 320×180, while a 200×100 one is
    // left alone.
    if (!picture.isNull() && (picture.width() > maxPixels || picture.height() > maxPixels))
        picture = picture.scaled(maxPixels, maxPixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return picture;
}


// The sound of a joined note: 16-bit mono samples at 44.1 kHz.
constexpr int soundRate = 44100;
// With a single channel, a sample index times this is a byte offset.
constexpr int sampleBytes = 2;
// About 93 milliseconds of sound for each buffer.
constexpr qint64 chunkSamples = 4096;

GstCaps* soundCaps()
{
    return gst_caps_new_simple("audio/x-raw", "format", G_TYPE_STRING, "S16LE", "rate", G_TYPE_INT, soundRate,
                               "channels", G_TYPE_INT, 1, "layout", G_TYPE_STRING, "interleaved", nullptr);
}

// Half a second gives 22,050. The scaling helper works without overflowing 64 bits, which a plain
// product of nanoseconds and rate could do for long times.
qint64 samplesAt(GstClockTime time)
{
    return qint64(gst_util_uint64_scale_round(time, soundRate, GST_SECOND));
}

GstClockTime timeOfSamples(qint64 samples)
{
    return gst_util_uint64_scale_round(guint64(samples), GST_SECOND, soundRate);
}

// The running time of a buffer on a pad, through the pad's segment.
GstClockTime runningTime(GstPad* pad, GstClockTime timestamp)
{
    // Picture and sound can carry timestamps with different origins; running time puts them on one
    // scale. With a segment that starts at 2 s, a buffer stamped 2.5 s runs at 0.5 s. The parsed
    // segment belongs to the event, so it is used before the event is released.
    GstEvent* event = gst_pad_get_sticky_event(pad, GST_EVENT_SEGMENT, 0);
    if (!event)
        return timestamp;
    const GstSegment* segment = nullptr;
    gst_event_parse_segment(event, &segment);
    const GstClockTime running = gst_segment_to_running_time(segment, GST_FORMAT_TIME, timestamp);
    gst_event_unref(event);
    return running;
}

// What one segment holds, read by decoding it to its end: where its picture
// starts and ends, and its sound as it was decoded, in pieces at their
// running times. One without a picture has no start.
struct Segment {
    QSize size;
    GstClockTime videoStart = GST_CLOCK_TIME_NONE;
    GstClockTime videoEnd = 0;
    QList<std::pair<GstClockTime, QByteArray>> sound;

    // The sound laid on the picture's time: from the segment's start to the
    // end of its last frame, cut where the sound runs past the picture and
    // silent where the segment has none. Joined back to back, every
    // segment's sound stays under its own picture.
    QByteArray soundUnderPicture() const
    {
        // Needs a valid videoStart. The result begins at running time zero, so a late first frame
        // has silence before it. With a picture from 0.1 s to 2 s, length is 88,200 and first is
        // 4,410. One second of sound at 0 is copied from sample 4,410 to 44,100; a piece of 0.2 s
        // at 1.9 s starts at 83,790 and is cut at 88,200 instead of reaching 92,610.
        const qint64 length = samplesAt(videoEnd);
        const qint64 first = samplesAt(videoStart);
        QByteArray placed(length * sampleBytes, '\0');
        for (const auto& [at, bytes] : sound) {
            const qint64 start = samplesAt(at);
            const qint64 from = std::max(start, first);
            const qint64 to = std::min(start + qint64(bytes.size()) / sampleBytes, length);
            if (to > from)
                std::memcpy(placed.data() + from * sampleBytes, bytes.constData() + (from - start) * sampleBytes,
                            size_t((to - from) * sampleBytes));
        }
        return placed;
    }
};

struct SegmentReader {
    Segment found;
    // Guards the findings, since the picture and sound probes run on the threads of separate
    // queues.
    std::mutex lock;
    // Declared last, so it is destroyed first: its threads are stopped while the findings and the
    // lock still exist.
    Pipeline pipeline;

    static GstPadProbeReturn picture(GstPad* pad, GstPadProbeInfo* info, gpointer data)
    {
        auto* reader = static_cast<SegmentReader*>(data);
        GstBuffer* buffer = GST_PAD_PROBE_INFO_BUFFER(info);
        if (!GST_BUFFER_PTS_IS_VALID(buffer))
            return GST_PAD_PROBE_OK;
        const GstClockTime start = runningTime(pad, GST_BUFFER_PTS(buffer));
        // A frame without a duration ends where it starts, so it adds no time of its own.
        const GstClockTime length = GST_BUFFER_DURATION_IS_VALID(buffer) ? GST_BUFFER_DURATION(buffer) : 0;
        const std::lock_guard guard(reader->lock);
        if (!GST_CLOCK_TIME_IS_VALID(reader->found.videoStart) || start < reader->found.videoStart)
            reader->found.videoStart = start;
        reader->found.videoEnd = std::max(reader->found.videoEnd, start + length);
        return GST_PAD_PROBE_OK;
    }

    static GstPadProbeReturn sound(GstPad* pad, GstPadProbeInfo* info, gpointer data)
    {
        auto* reader = static_cast<SegmentReader*>(data);
        GstBuffer* buffer = GST_PAD_PROBE_INFO_BUFFER(info);
        GstMapInfo map;
        if (!GST_BUFFER_PTS_IS_VALID(buffer) || !gst_buffer_map(buffer, &map, GST_MAP_READ))
            return GST_PAD_PROBE_OK;
        // Copied because the mapping ends on the next line. The probe sits behind the caps filter,
        // so these are already samples in the joined format.
        QByteArray bytes(reinterpret_cast<const char*>(map.data), qsizetype(map.size));
        gst_buffer_unmap(buffer, &map);
        const GstClockTime at = runningTime(pad, GST_BUFFER_PTS(buffer));
        const std::lock_guard guard(reader->lock);
        reader->found.sound.append({at, std::move(bytes)});
        return GST_PAD_PROBE_OK;
    }

    // Every stream ends in a sink that does not wait for the clock; the
    // probes on the sinks' inputs take what passes.
    static void padAdded(GstElement*, GstPad* pad, gpointer data)
    {
        auto* reader = static_cast<SegmentReader*>(data);
        Pipeline& p = reader->pipeline;
        const bool video = isKind(pad, "video/");
        const bool audio = !video && isKind(pad, "audio/");
        GstElement* queue = p.add("queue");
        GstElement* sink = p.add("fakesink");
        if (!queue || !sink)
            return;
        // Decoding runs as fast as it can, not at playing speed.
        g_object_set(sink, "sync", FALSE, nullptr);
        GstElement* last = queue;
        if (audio) {
            GstElement* convert = p.add("audioconvert");
            GstElement* resample = p.add("audioresample");
            GstElement* filter = p.add("capsfilter");
            if (!filter)
                return;
            GstCaps* caps = soundCaps();
            g_object_set(filter, "caps", caps, nullptr);
            gst_caps_unref(caps);
            if (!chain({queue, convert, resample, filter}))
                return;
            gst_element_sync_state_with_parent(convert);
            gst_element_sync_state_with_parent(resample);
            gst_element_sync_state_with_parent(filter);
            last = filter;
        }
        if (!chain({last, sink}))
            return;
        Ref<GstPad> input(gst_element_get_static_pad(sink, "sink"));
        // Added before the decoder's pad is linked, so the first buffer is counted too.
        if (video || audio)
            gst_pad_add_probe(input.get(), GST_PAD_PROBE_TYPE_BUFFER, video ? picture : SegmentReader::sound, reader,
                              nullptr);
        syncAll({queue, sink});
        Ref<GstPad> queueInput(gst_element_get_static_pad(queue, "sink"));
        if (gst_pad_link(pad, queueInput.get()) != GST_PAD_LINK_OK)
            return;
        if (video) {
            const std::lock_guard guard(reader->lock);
            reader->found.size = padSize(pad);
        }
    }
};

// A segment that cannot be decoded to its end counts as one without a picture.
Segment readSegment(const QString& file)
{
    // Needs GStreamer to be started already, as the reader creates its pipeline on construction.
    SegmentReader reader;
    GstElement* source = reader.pipeline.add("filesrc");
    GstElement* decode = reader.pipeline.add("decodebin");
    if (!QFile::exists(file) || !chain({source, decode}))
        return {};
    g_object_set(source, "location", file.toLocal8Bit().constData(), nullptr);
    g_signal_connect(decode, "pad-added", G_CALLBACK(SegmentReader::padAdded), &reader);
    const Ending ending = runToEnd(reader.pipeline.pipeline, {}, {});
    // Stops the streaming threads, after which the findings can be read and moved without the
    // lock.
    gst_element_set_state(reader.pipeline.pipeline, GST_STATE_NULL);
    if (ending != Ending::done || !GST_CLOCK_TIME_IS_VALID(reader.found.videoStart))
        return {};
    return std::move(reader.found);
}

// One segment's decoder and the concat input its picture goes to.
struct JoinInput {
    Pipeline* pipeline = nullptr;
    QSize size;
    // A reference held from the request in joinNow until the pipeline has stopped.
    GstPad* video = nullptr;
};

void joinPadAdded(GstElement*, GstPad* pad, gpointer data)
{
    auto& input = *static_cast<JoinInput*>(data);
    Pipeline& p = *input.pipeline;
    if (!isKind(pad, "video/") || gst_pad_is_linked(input.video)) {
        // The sound was read before; whatever else the segment holds is let go.
        GstElement* sink = p.add("fakesink");
        if (!sink)
            return;
        // Without async off, this late sink would make the pipeline wait for a first buffer before
        // it counts as playing.
        g_object_set(sink, "sync", FALSE, "async", FALSE, nullptr);
        Ref<GstPad> in(gst_element_get_static_pad(sink, "sink"));
        gst_element_sync_state_with_parent(sink);
        gst_pad_link(pad, in.get());
        return;
    }
    GstElement* queue = p.add("queue");
    GstElement* convert = p.add("videoconvert");
    GstElement* scale = p.add("videoscale");
    GstElement* filter = p.add("capsfilter");
    if (!filter)
        return;
    // Every segment is brought to the same size and format, so the encoder sees one unchanging
    // stream even where the cameras differ.
    GstCaps* caps = rawVideoCaps(input.size);
    g_object_set(filter, "caps", caps, nullptr);
    gst_caps_unref(caps);
    if (!chain({queue, convert, scale, filter}))
        return;
    Ref<GstPad> out(gst_element_get_static_pad(filter, "src"));
    Ref<GstPad> in(gst_element_get_static_pad(queue, "sink"));
    if (gst_pad_link(out.get(), input.video) != GST_PAD_LINK_OK)
        return;
    syncAll({queue, convert, scale, filter});
    gst_pad_link(pad, in.get());
}

// Hands the joined sound to its source in pieces, then ends it.
struct SoundFeed {
    QByteArray samples;
    // Counted in samples, not bytes.
    qint64 sent = 0;

    static void needData(GstAppSrc* source, guint, gpointer data)
    {
        auto* feed = static_cast<SoundFeed*>(data);
        const qint64 total = feed->samples.size() / sampleBytes;
        // Ending the stream is what lets the muxer close the sound track and finish the file.
        if (feed->sent >= total) {
            gst_app_src_end_of_stream(source);
            return;
        }
        const qint64 count = std::min(chunkSamples, total - feed->sent);
        GstBuffer* buffer = gst_buffer_new_memdup(feed->samples.constData() + feed->sent * sampleBytes,
                                                  gsize(count * sampleBytes));
        GST_BUFFER_PTS(buffer) = timeOfSamples(feed->sent);
        // Taken as the difference of two rounded times, so each buffer ends exactly where the next
        // begins. The first lasts 92,879,819 ns and the second 92,879,818 ns, and no rounding
        // error builds up.
        GST_BUFFER_DURATION(buffer) = timeOfSamples(feed->sent + count) - timeOfSamples(feed->sent);
        feed->sent += count;
        // The source takes over the buffer, so it is not released here.
        gst_app_src_push_buffer(source, buffer);
    }
};

Ending joinNow(const QList<QString>& segments, const QString& output)
{
    if (!GStreamerRuntime::start())
        return Ending::failed;
    QList<QString> used;
    QList<Segment> read;
    for (const QString& segment : segments) {
        Segment found = readSegment(segment);
        // Skipped segments enter neither list, so the sound and the pictures are later joined from
        // the same segments in the same order.
        if (GST_CLOCK_TIME_IS_VALID(found.videoStart)) {
            used.append(segment);
            read.append(std::move(found));
        }
    }
    if (used.isEmpty())
        return Ending::failed;
    // One segment with sound is enough for a track; the others then add silence of their own
    // length. Two silent seconds put 88,200 zero samples ahead of the next segment's sound.
    const bool audio = std::any_of(read.cbegin(), read.cend(), [](const Segment& s) { return !s.sound.isEmpty(); });
    SoundFeed feed;
    if (audio) {
        for (const Segment& segment : read)
            feed.samples += segment.soundUnderPicture();
    }
    // Using the size itself as the frame keeps the scale at 1, so only the rounding to even
    // numbers applies: 641×480 becomes 642×480.
    const QSize size = fitted(read.front().size, {read.front().size.width(), read.front().size.height(), 0, 0});

    Pipeline p;
    GstElement* videoJoin = p.add("concat");
    GstElement* videoConvert = p.add("videoconvert");
    GstElement* encoder = p.add("openh264enc");
    GstElement* parse = p.add("h264parse");
    GstElement* mux = p.add("mp4mux");
    GstElement* sink = p.add("filesink");
    if (!chain({videoJoin, videoConvert, encoder, parse, mux, sink}))
        return Ending::failed;
    g_object_set(encoder, "bitrate", guint(VideoTranscoder::presets().front().videoBitsPerSecond), nullptr);
    g_object_set(sink, "location", output.toLocal8Bit().constData(), nullptr);
    if (audio) {
        GstElement* soundSource = p.add("appsrc");
        GstElement* audioConvert = p.add("audioconvert");
        GstElement* audioEncoder = p.add("voaacenc");
        if (!chain({soundSource, audioConvert, audioEncoder, mux}))
            return Ending::failed;
        GstCaps* caps = soundCaps();
        g_object_set(soundSource, "caps", caps, "format", GST_FORMAT_TIME, nullptr);
        gst_caps_unref(caps);
        GstAppSrcCallbacks callbacks{};
        callbacks.need_data = SoundFeed::needData;
        // The callbacks are copied, but the feed is used by address; it is declared before the
        // pipeline and so outlives it.
        gst_app_src_set_callbacks(GST_APP_SRC(soundSource), &callbacks, &feed, nullptr);
    }
    // The signal handlers hold the address of each input, which stays put when the vector grows
    // because only the pointers move.
    std::vector<std::unique_ptr<JoinInput>> inputs;
    for (const QString& segment : used) {
        auto input = std::make_unique<JoinInput>();
        input->pipeline = &p;
        input->size = size;
        // The inputs of concat are requested in the order they play.
        input->video = gst_element_request_pad_simple(videoJoin, "sink_%u");
        GstElement* source = p.add("filesrc");
        GstElement* decode = p.add("decodebin");
        if (!chain({source, decode}))
            return Ending::failed;
        g_object_set(source, "location", segment.toLocal8Bit().constData(), nullptr);
        g_signal_connect(decode, "pad-added", G_CALLBACK(joinPadAdded), input.get());
        inputs.push_back(std::move(input));
    }
    const Ending ending = runToEnd(p.pipeline, {}, {});
    // No handler can touch an input once the pipeline is stopped, so the pads are released only
    // after this.
    gst_element_set_state(p.pipeline, GST_STATE_NULL);
    for (const auto& input : inputs)
        gst_object_unref(input->video);
    return ending;
}

}  // namespace gstreamer_video_transcoder

bool GStreamerVideoTranscoder::available() const
{
    using namespace gstreamer_video_transcoder;
    // Asks for the decoder, both encoders, the parser and the muxer that compress() builds its
    // pipeline from.
    return GStreamerRuntime::hasElements({"decodebin", "openh264enc", "h264parse", "voaacenc", "mp4mux"});
}

QCoro::Task<std::optional<double>> GStreamerVideoTranscoder::duration(QString file)
{
    using namespace gstreamer_video_transcoder;
    // The future is a named local: g++ 12 destroys a temporary made inside a
    // co_await expression twice.
    QFuture<std::optional<double>> running = QtConcurrent::run(durationNow, file);
    co_return co_await running;
}

QCoro::Task<QImage> GStreamerVideoTranscoder::frame(QString file, double seconds, int maxPixels)
{
    using namespace gstreamer_video_transcoder;
    QFuture<QImage> running = QtConcurrent::run(frameNow, file, seconds, maxPixels);
    co_return co_await running;
}

QCoro::Task<> GStreamerVideoTranscoder::compress(QString source, QString output, Preset preset, Progress progress,
                                                 CancelFlag cancel)
{
    using namespace gstreamer_video_transcoder;
    // The arguments are copied into the task. Progress is therefore called on the worker thread,
    // and the cancel flag is shared through its pointer.
    QFuture<Ending> running = QtConcurrent::run(compressNow, source, output, preset, progress, cancel);
    const Ending ending = co_await running;
    // A run that ended normally but left an empty file counts as failed. The worker has finished
    // by now and its pipeline is gone, so the output can be removed.
    if (ending == Ending::done && QFile(output).size() > 0)
        co_return;
    QFile::remove(output);
    if (ending == Ending::cancelled)
        throw Cancelled();
    throw Failed();
}

QCoro::Task<> GStreamerVideoTranscoder::join(QList<QString> segments, QString output)
{
    using namespace gstreamer_video_transcoder;
    QFuture<Ending> running = QtConcurrent::run(joinNow, segments, output);
    const Ending ending = co_await running;
    if (ending == Ending::done && QFile(output).size() > 0)
        co_return;
    QFile::remove(output);
    // No cancel flag is passed to a join, so whatever is not a finished file is reported as
    // Failed.
    throw Failed();
}
