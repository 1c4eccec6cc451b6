#include "platform/audio/MicrophoneRecorder.h"

#include "platform/audio/SpeechAudioConverter.h"

#include <QtMultimedia/QAudioDevice>
#include <QtMultimedia/QAudioFormat>
#include <QtMultimedia/QAudioSource>
#include <QtMultimedia/QMediaDevices>

namespace microphone_recorder {

QAudioFormat speechFormat()
{
    QAudioFormat format;
    format.setSampleRate(AudioRecorder::sampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

}  // namespace microphone_recorder

MicrophoneRecorder::MicrophoneRecorder(QObject* parent) : AudioRecorder(parent) {}

MicrophoneRecorder::~MicrophoneRecorder()
{
    finish();
}

bool MicrophoneRecorder::start(int limitSeconds)
{
    if (recording_ || limitSeconds < 1)
        return false;
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull())
        return false;
    const QAudioFormat speech = microphone_recorder::speechFormat();
    const QAudioFormat format = device.isFormatSupported(speech) ? speech : device.preferredFormat();
    source_ = new QAudioSource(device, format, this);
    QIODevice* input = source_->start();
    if (!input || !startFrom(input, format, limitSeconds)) {
        finish();
        return false;
    }
    return true;
}

bool MicrophoneRecorder::startFrom(QIODevice* input, const QAudioFormat& format, int limitSeconds)
{
    if (recording_ || !input || limitSeconds < 1 || format.bytesPerFrame() <= 0)
        return false;
    const QAudioFormat speech = microphone_recorder::speechFormat();
    resampler_.reset();
    if (format != speech) {
        resampler_ = std::make_unique<SpeechAudioConverter>(format);
        if (!resampler_->isValid()) {
            resampler_.reset();
            return false;
        }
    }
    samples_.clear();
    partial_.clear();
    frameBytes_ = format.bytesPerFrame();
    limitBytes_ = qint64(limitSeconds) * bytesPerSecond;
    input_ = input;
    recording_ = true;
    connect(input, &QIODevice::readyRead, this, &MicrophoneRecorder::read);
    return true;
}

QByteArray MicrophoneRecorder::stop()
{
    if (recording_) {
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
    samples_.append(speech.left(room));
    Q_EMIT levelChanged(levelOf(speech));
    if (samples_.size() >= limitBytes_) {
        finish();
        Q_EMIT limitReached();
    }
}

void MicrophoneRecorder::finish()
{
    if (input_)
        disconnect(input_, nullptr, this, nullptr);
    input_ = nullptr;
    recording_ = false;
    resampler_.reset();
    if (!source_)
        return;
    source_->stop();
    source_->deleteLater();
    source_ = nullptr;
}
