#pragma once

#include "platform/media/VideoNoteRecorder.h"

#include <QtCore/QTimer>
#include <QtMultimedia/QAudioInput>
#include <QtMultimedia/QCamera>
#include <QtMultimedia/QMediaCaptureSession>
#include <QtMultimedia/QMediaRecorder>

// A round video note from the default camera (the front one where there
// are several) through Qt Multimedia, as H.264 and AAC in a QuickTime file.
class QtVideoNoteRecorder final : public VideoNoteRecorder {
    Q_OBJECT
public:
    QtVideoNoteRecorder(const QCameraDevice& camera, QString file, QObject* parent = nullptr);

    void start() override;
    QString file() const override { return file_; }
    void setPreview(QVideoSink* sink) override;
    bool switchCamera() override;

protected:
    bool recordedSomething() const override { return began_; }
    bool segmentRunning() const override;
    void stopSegment() override;
    void finish(bool send) override;

private:
    void recorderStateChanged(QMediaRecorder::RecorderState state);
    void report(Outcome outcome);

    QString file_;
    QMediaCaptureSession session_;
    QCamera camera_;
    QAudioInput input_;
    QMediaRecorder recorder_;
    QTimer limit_;
    bool began_ = false;
    bool failed_ = false;
    bool reported_ = false;
};
