#pragma once

#include "platform/media/MediaEngine.h"
#include "platform/media/VideoSegmentCapture.h"

#include <memory>

// Segments of a round video note through the media module's capture: calls
// go to the engine, its events come out as the capture's signals, and its
// pictures go to the preview.
class ModuleVideoSegmentCapture final : public VideoSegmentCapture, private MediaEngine::VideoCapture::Events {
    Q_OBJECT
public:
    // None when `engine` has no camera to capture from.
    static std::unique_ptr<ModuleVideoSegmentCapture> make(MediaEngine& engine);
    // The engine goes first, while its events still have somewhere to go.
    ~ModuleVideoSegmentCapture() override;

    bool startSession() override;
    void stopSession() override;
    void startSegment(const QString& file) override;
    void stopSegment() override;
    bool canSwitchCamera() const override;
    void switchCamera() override;
    void setPreview(CameraPreview preview) override;

private:
    ModuleVideoSegmentCapture() = default;

    void captureSegmentStarted(const QString& file) override;
    void captureSegmentFinished(const QString& file, bool complete, bool atLimit) override;
    void capturePreviewFrame(const QImage& frame) override;

    std::unique_ptr<MediaEngine::VideoCapture> engine_;
    CameraPreview preview_;
};
