/*
 * Plays one block of 16-bit mono samples at a time from a buffer it owns. The sink is kept between
 * sounds and made anew only when the sample rate changes.
 */
#include "platform/media/plugin/QtSoundOutput.h"

#include <QtMultimedia/QAudioDevice>
#include <QtMultimedia/QAudioFormat>
#include <QtMultimedia/QAudioSink>
#include <QtMultimedia/QMediaDevices>

QtSoundOutput::QtSoundOutput() = default;

QtSoundOutput::~QtSoundOutput()
{
    if (sink_)
        sink_->stop();
}

void QtSoundOutput::play(const QByteArray& samples, int sampleRate, double volume)
{
    // The sink reads from buffer_, so it must stop before the buffer is refilled.
    if (sink_)
        sink_->stop();
    if (!sink_ || sampleRate_ != sampleRate) {
        // With the old sink gone first, a return below leaves none, and the next sound tries
        // again.
        sink_.reset();
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull())
            return;
        QAudioFormat format;
        format.setSampleRate(sampleRate);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        if (!device.isFormatSupported(format))
            return;
        sink_ = std::make_unique<QAudioSink>(device, format);
        sampleRate_ = sampleRate;
    }
    sink_->setVolume(volume);
    // QBuffer refuses new data while open; opening it again also starts reading from the first
    // sample.
    buffer_.close();
    buffer_.setData(samples);
    buffer_.open(QIODevice::ReadOnly);
    sink_->start(&buffer_);
}
