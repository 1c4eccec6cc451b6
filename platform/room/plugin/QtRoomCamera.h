#pragma once

#include "platform/room/RoomCamera.h"

#include <memory>

class QAudioInput;
class QCamera;
class QImageCapture;
class QMediaCaptureSession;
class QMediaRecorder;
class QObject;
class QVideoSink;

// The camera through Qt Multimedia: one capture session with a camera, a
// still image capture, a recorder and a video sink for the preview; the
// microphone joins at the first recording.
class QtRoomCamera final : public RoomCamera {
public:
    explicit QtRoomCamera(Events& events);
    ~QtRoomCamera() override;

    void start() override;
    void takePhoto(const QString& path) override;
    void startRecording(const QString& path) override;
    void stopRecording() override;
    void stop() override;
    void setPreview(RoomVideoSink* sink) override;

private:
    void finishRecording();

    Events& events_;
    // Parent of every Qt object below, and the context of their connections.
    std::unique_ptr<QObject> owner_;
    QMediaCaptureSession* session_;
    QImageCapture* images_;
    QMediaRecorder* recorder_;
    QVideoSink* frames_;
    QCamera* camera_ = nullptr;
    QAudioInput* microphone_ = nullptr;
    RoomVideoSink* preview_ = nullptr;
    QString moviePath_;
};
