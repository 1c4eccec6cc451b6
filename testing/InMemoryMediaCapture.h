#pragma once

#include "testing/InMemoryVideoNoteRecorder.h"
#include "testing/InMemoryVoiceNoteRecorder.h"
#include "platform/media/MediaCapture.h"

#include <QtCore/QPointer>

// Microphone and cameras for tests: access answers, devices and recorders
// as the test sets them.
class InMemoryMediaCapture final : public MediaCapture {
public:
    QCoro::Task<bool> requestMicrophone() override;
    QCoro::Task<bool> requestCamera() override;
    bool hasCamera() const override { return cameras > 0; }
    bool hasFrontAndBackCameras() const override { return cameras > 1; }
    std::unique_ptr<VoiceNoteRecorder> makeVoiceRecorder() override;
    std::unique_ptr<VideoNoteRecorder> makeVideoRecorder(const QString& file) override;
    QCoro::Task<std::optional<double>> duration(const QString& file) override;

    bool microphoneGranted = true;
    bool cameraGranted = true;
    int cameras = 0;
    bool voiceStarts = true;
    bool videoOpens = true;
    int microphoneQuestions = 0;
    std::optional<double> noteSeconds = 5.0;

    // The files voice recorders were started on, and the last video
    // recorder made (gone once its owner dropped it).
    QStringList voiceFiles;
    QPointer<InMemoryVideoNoteRecorder> lastVideo;
};
