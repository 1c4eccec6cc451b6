/*
 * Records a voice note from the default microphone into an AAC file in an MPEG-4 container. The
 * constructor wires the session once; each start() then checks the machine, sets the recorder up
 * and names the file.
 */
#include "platform/media/plugin/QtVoiceNoteRecorder.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QUrl>
#include <QtMultimedia/QAudioDevice>
#include <QtMultimedia/QCameraDevice>
#include <QtMultimedia/QMediaDevices>
#include <QtMultimedia/QMediaFormat>

Q_LOGGING_CATEGORY(lcVoiceNote, "app.zazor.client.media")

namespace qt_voice_note_recorder {

// Shared by the encoder check and the recording, so what was checked is what gets recorded.
QMediaFormat noteFormat()
{
    QMediaFormat format(QMediaFormat::Mpeg4Audio);
    format.setAudioCodec(QMediaFormat::AudioCodec::AAC);
    return format;
}

}  // namespace qt_voice_note_recorder

QtVoiceNoteRecorder::QtVoiceNoteRecorder()
{
    session_.setAudioInput(&input_);
    session_.setRecorder(&recorder_);
}

bool QtVoiceNoteRecorder::encoderAvailable()
{
    return qt_voice_note_recorder::noteFormat().isSupported(QMediaFormat::Encode);
}

bool QtVoiceNoteRecorder::start(const QString& file)
{
    // Refused before anything is changed, so file() still gives the earlier name.
    if (QMediaDevices::audioInputs().isEmpty() || !encoderAvailable()) {
        qCWarning(lcVoiceNote) << "no microphone or no AAC encoder for a voice note";
        return false;
    }
    file_ = file;
    // Picked at each start, so a newly chosen default microphone is used for the next note.
    input_.setDevice(QMediaDevices::defaultAudioInput());
    recorder_.setMediaFormat(qt_voice_note_recorder::noteFormat());
    recorder_.setAudioSampleRate(22050);
    recorder_.setAudioChannelCount(1);
    // In bits per second: 32000 is 4000 bytes a second, about 240 kB for a minute.
    recorder_.setAudioBitRate(32000);
    recorder_.setEncodingMode(QMediaRecorder::ConstantBitRateEncoding);
    recorder_.setOutputLocation(QUrl::fromLocalFile(file));
    recorder_.record();
    // Covers only errors known by the time record() returns.
    return recorder_.error() == QMediaRecorder::NoError;
}

void QtVoiceNoteRecorder::stop()
{
    recorder_.stop();
}
