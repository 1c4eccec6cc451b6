#include "platform/audio/MicrophoneRecorder.h"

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
    if (source_ || limitSeconds < 1)
        return false;
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    const QAudioFormat format = microphone_recorder::speechFormat();
    if (device.isNull() || !device.isFormatSupported(format))
        return false;
    samples_.clear();
    limitBytes_ = qint64(limitSeconds) * bytesPerSecond;
    source_ = new QAudioSource(device, format, this);
    input_ = source_->start();
    if (!input_) {
        finish();
        return false;
    }
    connect(input_, &QIODevice::readyRead, this, &MicrophoneRecorder::read);
    return true;
}

QByteArray MicrophoneRecorder::stop()
{
    if (source_)
        read();
    finish();
    return std::exchange(samples_, {});
}

bool MicrophoneRecorder::isRecording() const
{
    return source_ != nullptr;
}

void MicrophoneRecorder::read()
{
    if (!input_)
        return;
    QByteArray chunk = input_->readAll();
    chunk.truncate(chunk.size() - chunk.size() % 2);
    const qint64 room = limitBytes_ - samples_.size();
    samples_.append(chunk.left(room));
    Q_EMIT levelChanged(levelOf(chunk));
    if (samples_.size() >= limitBytes_) {
        finish();
        Q_EMIT limitReached();
    }
}

void MicrophoneRecorder::finish()
{
    if (!source_)
        return;
    source_->stop();
    source_->deleteLater();
    source_ = nullptr;
    input_ = nullptr;
}
