/*
 * Opens the default microphone and hands out the device its samples are read from. open() puts the
 * wanted format into Qt's terms, settles on one the microphone takes and starts recording before
 * it returns. The settled format is translated back, so a reader must go by format() and not by
 * what was asked.
 */
#include "platform/media/plugin/QtAudioInput.h"

#include <QtMultimedia/QAudioDevice>
#include <QtMultimedia/QAudioFormat>
#include <QtMultimedia/QAudioSource>
#include <QtMultimedia/QMediaDevices>

namespace qt_audio_input {

QAudioFormat::SampleFormat toQt(AudioFormat::Sample sample)
{
    switch (sample) {
    case AudioFormat::Sample::uint8:
        return QAudioFormat::UInt8;
    case AudioFormat::Sample::int16:
        return QAudioFormat::Int16;
    case AudioFormat::Sample::int32:
        return QAudioFormat::Int32;
    case AudioFormat::Sample::float32:
        return QAudioFormat::Float;
    case AudioFormat::Sample::unknown:
        break;
    }
    return QAudioFormat::Unknown;
}

AudioFormat::Sample fromQt(QAudioFormat::SampleFormat sample)
{
    switch (sample) {
    case QAudioFormat::UInt8:
        return AudioFormat::Sample::uint8;
    case QAudioFormat::Int16:
        return AudioFormat::Sample::int16;
    case QAudioFormat::Int32:
        return AudioFormat::Sample::int32;
    case QAudioFormat::Float:
        return AudioFormat::Sample::float32;
    // A Qt format without a counterpart here ends as unknown, so a reader has to be ready for it.
    default:
        return AudioFormat::Sample::unknown;
    }
}

}  // namespace qt_audio_input

std::unique_ptr<QtAudioInput> QtAudioInput::open(const AudioFormat& wanted)
{
    using namespace qt_audio_input;
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull())
        return nullptr;
    QAudioFormat asked;
    asked.setSampleRate(wanted.sampleRate);
    asked.setChannelCount(wanted.channels);
    asked.setSampleFormat(toQt(wanted.sample));
    // Asked for 48000 Hz mono from a microphone that refuses it and prefers 44100 Hz stereo, this
    // takes the latter, and format() tells 44100 and 2.
    const QAudioFormat format = device.isFormatSupported(asked) ? asked : device.preferredFormat();
    std::unique_ptr<QtAudioInput> input(new QtAudioInput());
    input->source_ = new QAudioSource(device, format);
    input->device_ = input->source_->start();
    input->format_ = {format.sampleRate(), format.channelCount(), fromQt(format.sampleFormat())};
    // The source is set before this check because returning destroys the input, and the destructor
    // uses source_ without testing it.
    if (!input->device_)
        return nullptr;
    return input;
}

QtAudioInput::~QtAudioInput()
{
    source_->stop();
    // Its device may be telling its samples right now (a take that reached
    // its limit ends inside their signal): it goes once that returned.
    source_->deleteLater();
}
