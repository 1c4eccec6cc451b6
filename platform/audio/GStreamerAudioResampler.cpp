/*
 * Runs raw audio through a GStreamer pipeline that converts the sample type, channels and rate.
 * The constructor builds and starts it; a null pipeline_ afterwards marks an object that converts
 * nothing. push() stamps each chunk with a time taken from the running frame count, then drains
 * what the sink holds. finish() signals the end once and drains the rest, and from then on no
 * input is accepted.
 */
#include "platform/audio/GStreamerAudioResampler.h"

#include "platform/room/GStreamerRuntime.h"

#include <gst/app/gstappsink.h>
#include <gst/app/gstappsrc.h>
#include <gst/audio/audio.h>
#include <gst/gst.h>

namespace {

GstAudioFormat gstFormatOf(QAudioFormat::SampleFormat format)
{
    switch (format) {
    case QAudioFormat::UInt8:
        return GST_AUDIO_FORMAT_U8;
    case QAudioFormat::Int16:
        return GST_AUDIO_FORMAT_S16LE;
    case QAudioFormat::Int32:
        return GST_AUDIO_FORMAT_S32LE;
    case QAudioFormat::Float:
        return GST_AUDIO_FORMAT_F32LE;
    default:
        return GST_AUDIO_FORMAT_UNKNOWN;
    }
}

// Interleaved raw audio in `format`, channels in the default positions.
GstCaps* capsOf(const QAudioFormat& format)
{
    const GstAudioFormat sample = gstFormatOf(format.sampleFormat());
    if (sample == GST_AUDIO_FORMAT_UNKNOWN || format.sampleRate() <= 0 || format.channelCount() <= 0
        || format.channelCount() > 64)
        return nullptr;
    // The caller owns the caps made here and has to unref them.
    GstAudioInfo info;
    gst_audio_info_set_format(&info, sample, format.sampleRate(), format.channelCount(), nullptr);
    return gst_audio_info_to_caps(&info);
}

}  // namespace

GStreamerAudioResampler::GStreamerAudioResampler(const QAudioFormat& from, const QAudioFormat& to)
{
    if (!GStreamerRuntime::hasElements({"appsrc", "audioconvert", "audioresample", "appsink"}))
        return;
    GstCaps* input = capsOf(from);
    GstCaps* output = capsOf(to);
    if (!input || !output) {
        // One format may have failed alone, so the caps that were made are released here.
        if (input)
            gst_caps_unref(input);
        if (output)
            gst_caps_unref(output);
        return;
    }
    pipeline_ = gst_pipeline_new(nullptr);
    source_ = gst_element_factory_make("appsrc", nullptr);
    sink_ = gst_element_factory_make("appsink", nullptr);
    GstElement* convert = gst_element_factory_make("audioconvert", nullptr);
    GstElement* resample = gst_element_factory_make("audioresample", nullptr);
    g_object_set(source_, "caps", input, "format", GST_FORMAT_TIME, nullptr);
    // With sync on, the sink would hold each buffer until its time on the pipeline's clock, and
    // output would come no faster than playback.
    g_object_set(sink_, "caps", output, "sync", FALSE, nullptr);
    gst_caps_unref(input);
    gst_caps_unref(output);
    // The bin takes over the elements' floating references: releasing the pipeline releases them,
    // and source_ and sink_ are only borrowed.
    gst_bin_add_many(GST_BIN(pipeline_), source_, convert, resample, sink_, nullptr);
    if (!gst_element_link_many(source_, convert, resample, sink_, nullptr)
        || gst_element_set_state(pipeline_, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        // Elements must be back in the NULL state before their last reference goes.
        gst_element_set_state(pipeline_, GST_STATE_NULL);
        gst_object_unref(pipeline_);
        pipeline_ = nullptr;
        return;
    }
    inputRate_ = from.sampleRate();
    inputFrameBytes_ = from.bytesPerFrame();
}

GStreamerAudioResampler::~GStreamerAudioResampler()
{
    if (!pipeline_)
        return;
    gst_element_set_state(pipeline_, GST_STATE_NULL);
    gst_object_unref(pipeline_);
}

QByteArray GStreamerAudioResampler::push(const QByteArray& frames)
{
    if (!pipeline_ || ended_ || frames.isEmpty())
        return pull(false);
    GstBuffer* buffer = gst_buffer_new_memdup(frames.constData(), gsize(frames.size()));
    // Timestamps from the count of frames: the resampler then sees one
    // continuous stream.
    const quint64 count = quint64(frames.size() / inputFrameBytes_);
    // After 480 frames at 48000 Hz the next chunk starts at 10 ms. Scaling the running total, not
    // adding up durations, keeps rounding errors from piling up.
    GST_BUFFER_PTS(buffer) = gst_util_uint64_scale(framesIn_, GST_SECOND, quint64(inputRate_));
    GST_BUFFER_DURATION(buffer) = gst_util_uint64_scale(count, GST_SECOND, quint64(inputRate_));
    framesIn_ += count;
    // The source takes ownership of the buffer, so it is not unreferenced here.
    gst_app_src_push_buffer(GST_APP_SRC(source_), buffer);
    return pull(false);
}

QByteArray GStreamerAudioResampler::finish()
{
    if (!pipeline_ || ended_)
        return {};
    ended_ = true;
    gst_app_src_end_of_stream(GST_APP_SRC(source_));
    return pull(true);
}

QByteArray GStreamerAudioResampler::pull(bool toTheEnd)
{
    QByteArray out;
    if (!pipeline_)
        return out;
    // At the end, a bound on the wait: a broken pipeline never sends its
    // end of stream.
    const GstClockTime wait = toTheEnd ? 5 * GST_SECOND : 0;
    // The wait applies to each sample, not to the whole drain. Null, on a timeout or at the end of
    // the stream, ends the loop; with a wait of zero it takes just what is ready.
    while (GstSample* sample = gst_app_sink_try_pull_sample(GST_APP_SINK(sink_), wait)) {
        GstMapInfo map;
        GstBuffer* buffer = gst_sample_get_buffer(sample);
        if (buffer && gst_buffer_map(buffer, &map, GST_MAP_READ)) {
            out.append(reinterpret_cast<const char*>(map.data), qsizetype(map.size));
            gst_buffer_unmap(buffer, &map);
        }
        // The buffer belongs to the sample and goes with it, which is why the bytes were copied
        // out first.
        gst_sample_unref(sample);
    }
    return out;
}
