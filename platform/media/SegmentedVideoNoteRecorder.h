#pragma once

#include "platform/media/VideoNoteRecorder.h"
#include "platform/media/VideoSegmentCapture.h"
#include "platform/media/VideoTranscoder.h"

#include <QCoro/QCoroTask>
#include <QtCore/QStringList>
#include <QtCore/QTimer>

#include <chrono>
#include <memory>

// A round video note recorded in segments: a camera switch ends the
// segment and records the next one on the other camera, and at the end the
// kept segments are joined into the destination. The outcome is reported
// once. A watchdog fails the note when no segment begins within 8 seconds
// of the start or of a switch; each segment starts half a second after the
// session (or the new camera) is ready.
class SegmentedVideoNoteRecorder final : public VideoNoteRecorder {
    Q_OBJECT
public:
    struct Timing {
        std::chrono::milliseconds startup{8000};
        std::chrono::milliseconds warmup{500};
    };

    SegmentedVideoNoteRecorder(std::unique_ptr<VideoSegmentCapture> capture, QString file,
                               std::shared_ptr<VideoTranscoder> joiner);
    SegmentedVideoNoteRecorder(std::unique_ptr<VideoSegmentCapture> capture, QString file,
                               std::shared_ptr<VideoTranscoder> joiner, Timing timing, QObject* parent = nullptr);
    ~SegmentedVideoNoteRecorder() override;

    void start() override;
    QString file() const override { return file_; }
    void setPreview(CameraPreview preview) override;
    bool switchCamera() override;

    // A segment is recording and no camera switch is pending.
    bool ready() const { return ready_; }
    const QStringList& segments() const { return segments_; }
    const QString& activeSegment() const { return active_; }

protected:
    bool recordedSomething() const override { return !active_.isEmpty() || !segments_.isEmpty(); }
    bool segmentRunning() const override { return !active_.isEmpty(); }
    void stopSegment() override;
    void finish(bool send) override;

private:
    void armWatchdog();
    void armWarmup();
    void startNextSegment();
    void segmentStarted(const QString& file);
    void segmentFinished(const QString& file, bool complete, bool atLimit);
    QCoro::Task<> deliver(bool send, QStringList segments);
    void report(Outcome outcome);

    std::unique_ptr<VideoSegmentCapture> capture_;
    QString file_;
    std::shared_ptr<VideoTranscoder> joiner_;
    QTimer watchdog_;
    QTimer warmup_;
    bool startRequested_ = false;
    bool done_ = false;
    bool announced_ = false;
    bool ready_ = false;
    bool switchRequested_ = false;
    QString active_;
    QStringList segments_;
};
