#pragma once

#include "DozudOru/calls/TalkCameraCapture.h"

#include <QtCore/QTimer>

class QAudioInput;
class QCamera;
class QImageCapture;
class QMediaCaptureSession;
class QMediaRecorder;

// The camera through Qt Multimedia: one capture session with a camera, a
// still image capture and a recorder; the microphone joins at the first
// recording.
class QtCameraCapture final : public TalkCameraCapture {
    Q_OBJECT
public:
    explicit QtCameraCapture(QObject* parent = nullptr);
    ~QtCameraCapture() override;

    void start() override;
    void takePhoto() override;
    void startRecording() override;
    void stopRecording() override;
    void stop() override;
    void setPreview(QVideoSink* sink) override;

private:
    void finishRecording();

    QMediaCaptureSession* session_;
    QCamera* camera_ = nullptr;
    QImageCapture* images_;
    QMediaRecorder* recorder_;
    QAudioInput* microphone_ = nullptr;
    QTimer limit_;
    QString moviePath_;
    bool delivering_ = true;
};
