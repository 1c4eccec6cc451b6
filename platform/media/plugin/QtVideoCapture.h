#pragma once

#include "platform/media/MediaEngine.h"

#include <QtCore/QTimer>
#include <QtMultimedia/QAudioInput>
#include <QtMultimedia/QCamera>
#include <QtMultimedia/QMediaCaptureSession>
#include <QtMultimedia/QMediaRecorder>
#include <QtMultimedia/QVideoSink>

// Segments of a round video note from a camera and the default microphone
// through Qt Multimedia: H.264 and AAC in QuickTime files, 640 by 480 where
// the camera offers it. Each segment stops by itself at the segment limit.
class QtVideoCapture final : public MediaEngine::VideoCapture {
public:
    QtVideoCapture(const QCameraDevice& camera, Events& events);
    ~QtVideoCapture() override;

    bool startSession() override;
    void stopSession() override;
    void startSegment(const QString& file) override;
    void stopSegment() override;
    bool canSwitchCamera() const override;
    void switchCamera() override;
    void setPreviewShown(bool shown) override;

private:
    QCameraDevice otherCamera() const;
    void useCamera(const QCameraDevice& device);
    void stateChanged(QMediaRecorder::RecorderState state);

    Events& events_;
    // What the Qt objects' signals are bound to (cut when the capture goes).
    QObject context_;
    QMediaCaptureSession session_;
    QCamera camera_;
    QAudioInput input_;
    QMediaRecorder recorder_;
    QVideoSink sink_;
    QTimer limit_;
    QString file_;
    bool began_ = false;
    bool failed_ = false;
    bool atLimit_ = false;
};
