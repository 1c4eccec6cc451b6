#pragma once

#include "platform/media/VideoSegmentCapture.h"

#include <QtCore/QTimer>
#include <QtMultimedia/QAudioInput>
#include <QtMultimedia/QCamera>
#include <QtMultimedia/QMediaCaptureSession>
#include <QtMultimedia/QMediaRecorder>

// Segments of a round video note from a camera and the default microphone
// through Qt Multimedia: H.264 and AAC in QuickTime files, 640 by 480 where
// the camera offers it.
class QtVideoSegmentCapture final : public VideoSegmentCapture {
    Q_OBJECT
public:
    explicit QtVideoSegmentCapture(const QCameraDevice& camera, QObject* parent = nullptr);

    bool startSession() override;
    void stopSession() override;
    void startSegment(const QString& file) override;
    void stopSegment() override;
    bool canSwitchCamera() const override;
    void switchCamera() override;
    void setPreview(QVideoSink* sink) override;

private:
    QCameraDevice otherCamera() const;
    void useCamera(const QCameraDevice& device);
    void stateChanged(QMediaRecorder::RecorderState state);

    QMediaCaptureSession session_;
    QCamera camera_;
    QAudioInput input_;
    QMediaRecorder recorder_;
    QTimer limit_;
    QString file_;
    bool began_ = false;
    bool failed_ = false;
    bool atLimit_ = false;
};
