/*
 * Collects a take from an input stream, converting it when the device's format is not the speech
 * format. The stream's readyRead drives read(), which cuts the bytes into whole frames; take()
 * stores and announces them up to the limit. A take ends through finish(), which lets go of the
 * input but leaves samples_ for stop() to hand over.
 */
#include "platform/audio/MicrophoneRecorder.h"

#include "platform/audio/SpeechAudioConverter.h"
#include "platform/media/MediaModule.h"

#include <QtCore/QIODevice>

namespace microphone_recorder {

constexpr AudioFormat speechFormat{AudioRecorder::sampleRate, 1, AudioFormat::Sample::int16};

}  // namespace microphone_recorder

MicrophoneRecorder::MicrophoneRecorder(QObject* parent) : MicrophoneRecorder(MediaModule::engine(), parent) {}

MicrophoneRecorder::MicrophoneRecorder(MediaEngine* engine, QObject* parent) : AudioRecorder(parent), engine_(engine) {}

MicrophoneRecorder::~MicrophoneRecorder()
{
    finish();
}

bool MicrophoneRecorder::start(int limitSeconds)
{
    if (recording_ || limitSeconds < 1 || !engine_)
        return false;
    source_ = engine_->openAudioInput(microphone_recorder::speechFormat);
    if (!source_ || !startFrom(source_->device(), source_->format(), limitSeconds)) {
        // Releases a source that was opened but could not be recorded from.
        finish();
        return false;
    }
    return true;
}

bool MicrophoneRecorder::startFrom(QIODevice* input, const AudioFormat& format, int limitSeconds)
{
    if (recording_ || !input || limitSeconds < 1 || format.bytesPerFrame() <= 0)
        return false;
    // Checked before the first sample is taken: a device that reports no
    // rate or no channels would record nothing but noise or silence.
    if (inputCheck_ && !inputCheck_(format))
        return false;
    resampler_.reset();
    if (format != microphone_recorder::speechFormat) {
        resampler_ = std::make_unique<SpeechAudioConverter>(format);
        if (!resampler_->isValid()) {
            resampler_.reset();
            return false;
        }
    }
    samples_.clear();
    partial_.clear();
    frameBytes_ = format.bytesPerFrame();
    // A limit of 2 seconds is 64000 bytes; the product is taken in 64 bits so that a long limit
    // does not overflow.
    limitBytes_ = qint64(limitSeconds) * bytesPerSecond;
    input_ = input;
    recording_ = true;
    connect(input, &QIODevice::readyRead, this, &MicrophoneRecorder::read);
    return true;
}

QByteArray MicrophoneRecorder::stop()
{
    if (recording_) {
        // Fetches bytes that arrived without a signal handled yet. That can reach the limit and
        // end the take, hence the second look at recording_.
        read();
        if (resampler_ && recording_)
            take(resampler_->finish());
    }
    finish();
    return std::exchange(samples_, {});
}

bool MicrophoneRecorder::isRecording() const
{
    return recording_;
}

void MicrophoneRecorder::read()
{
    if (!input_ || !recording_)
        return;
    // A chunk may end inside a frame (an odd byte of a 16-bit sample): its
    // start waits for the next chunk, or every later sample would shift.
    QByteArray chunk = std::exchange(partial_, {}) + input_->readAll();
    // With frames of 4 bytes, a chunk of 10 passes on 8 and keeps 2.
    const qsizetype whole = chunk.size() - chunk.size() % frameBytes_;
    partial_ = chunk.mid(whole);
    chunk.truncate(whole);
    take(resampler_ ? resampler_->push(chunk) : chunk);
}

void MicrophoneRecorder::take(const QByteArray& speech)
{
    if (speech.isEmpty())
        return;
    const qint64 room = limitBytes_ - samples_.size();
    // What lies past the limit is cut off here, while the meter below still measures the whole
    // chunk.
    const QByteArray kept = speech.left(room);
    samples_.append(kept);
    Q_EMIT samplesArrived(kept);
    Q_EMIT levelChanged(meterLevel(speech));
    if (samples_.size() >= limitBytes_) {
        // The take ends before the signal, so a directly connected slot finds isRecording() false
        // and may call stop() at once.
        finish();
        Q_EMIT limitReached();
    }
}

void MicrophoneRecorder::finish()
{
    // Disconnected before source_ is reset below, as the stream may be that source's own.
    if (input_)
        disconnect(input_, nullptr, this, nullptr);
    input_ = nullptr;
    recording_ = false;
    resampler_.reset();
    source_.reset();
}
