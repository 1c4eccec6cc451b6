#pragma once

#include <QtCore/QByteArray>
#include <QtMultimedia/QAudioFormat>

typedef struct _GstElement GstElement;

// Converts raw audio from one format to another (sample format, channels
// and rate) through GStreamer's audioconvert and audioresample, for an input
// device that cannot give the format asked for. It is fed whole frames,
// chunk by chunk, and hands back what is converted so far; the conversion
// runs on GStreamer's thread, so some output comes with a later chunk and
// the rest from finish().
class GStreamerAudioResampler {
public:
    GStreamerAudioResampler(const QAudioFormat& from, const QAudioFormat& to);
    ~GStreamerAudioResampler();
    GStreamerAudioResampler(const GStreamerAudioResampler&) = delete;
    GStreamerAudioResampler& operator=(const GStreamerAudioResampler&) = delete;

    // False when GStreamer or its elements are missing, or a format has no
    // GStreamer counterpart.
    bool isValid() const { return pipeline_ != nullptr; }

    // Takes whole frames of the input format; returns the output ready now.
    QByteArray push(const QByteArray& frames);
    // Ends the input and returns the rest of the output.
    QByteArray finish();

private:
    // The output waiting in the sink; with a time, waits for the end.
    QByteArray pull(bool toTheEnd);

    GstElement* pipeline_ = nullptr;
    GstElement* source_ = nullptr;
    GstElement* sink_ = nullptr;
    int inputRate_ = 0;
    int inputFrameBytes_ = 0;
    quint64 framesIn_ = 0;
    bool ended_ = false;
};
