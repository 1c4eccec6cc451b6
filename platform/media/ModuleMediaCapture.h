#pragma once

#include "platform/media/MediaCapture.h"

class MediaEngine;

// The computer's microphone and cameras through the media module. Linux asks
// no permission: access means that the device exists. Without the module
// there is neither: requests are refused, a voice note does not start and
// no video recorder is made.
class ModuleMediaCapture final : public MediaCapture {
public:
    // Through the module's engine.
    ModuleMediaCapture();
    // Through `engine`; none stands for a machine without the module.
    explicit ModuleMediaCapture(MediaEngine* engine);

    QCoro::Task<bool> requestMicrophone() override;
    QCoro::Task<bool> requestCamera() override;
    bool hasCamera() const override;
    bool hasFrontAndBackCameras() const override;
    std::unique_ptr<VoiceNoteRecorder> makeVoiceRecorder() override;
    std::unique_ptr<VideoNoteRecorder> makeVideoRecorder(const QString& file) override;
    QCoro::Task<std::optional<double>> duration(const QString& file) override;

private:
    MediaEngine* engine_;
};
