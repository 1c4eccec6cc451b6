#pragma once

#include "platform/media/MediaCapture.h"

// The computer's microphone and cameras through Qt Multimedia. Linux asks no
// permission: access means that the device exists.
class QtMediaCapture final : public MediaCapture {
public:
    QCoro::Task<bool> requestMicrophone() override;
    QCoro::Task<bool> requestCamera() override;
    bool hasCamera() const override;
    bool hasFrontAndBackCameras() const override;
    std::unique_ptr<VoiceNoteRecorder> makeVoiceRecorder() override;
    std::unique_ptr<VideoNoteRecorder> makeVideoRecorder(const QString& file) override;
    QCoro::Task<std::optional<double>> duration(const QString& file) override;
};
