#pragma once

#include "platform/media/VoiceNoteRecorder.h"

#include <QtMultimedia/QAudioInput>
#include <QtMultimedia/QMediaCaptureSession>
#include <QtMultimedia/QMediaRecorder>

// A voice note through Qt Multimedia (the media module's).
class QtVoiceNoteRecorder final : public VoiceNoteRecorder {
public:
    QtVoiceNoteRecorder();

    bool start(const QString& file) override;
    void stop() override;
    QString file() const override { return file_; }

    // Whether this machine can encode AAC into MPEG-4.
    static bool encoderAvailable();

private:
    QMediaCaptureSession session_;
    QAudioInput input_;
    QMediaRecorder recorder_;
    QString file_;
};
