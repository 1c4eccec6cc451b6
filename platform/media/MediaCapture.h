#pragma once

#include "platform/media/VideoNoteRecorder.h"
#include "platform/media/VoiceNoteRecorder.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

// The microphone and cameras for recorded notes.
class MediaCapture {
public:
    virtual ~MediaCapture() = default;
    // Whether the microphone (the camera) may be used; no failure.
    virtual QCoro::Task<bool> requestMicrophone() = 0;
    virtual QCoro::Task<bool> requestCamera() = 0;
    virtual bool hasCamera() const = 0;
    // A front and a back camera, between which a recording may switch.
    virtual bool hasFrontAndBackCameras() const = 0;
    virtual std::unique_ptr<VoiceNoteRecorder> makeVoiceRecorder() = 0;
    // None when no camera exists or the capture cannot be set up.
    virtual std::unique_ptr<VideoNoteRecorder> makeVideoRecorder(const QString& file) = 0;
    // The length of a recorded file in seconds; none when it cannot be read.
    virtual QCoro::Task<std::optional<double>> duration(const QString& file) = 0;
};
