#pragma once

#include "platform/media/VideoNoteRecorder.h"

// A round-video recorder for tests: begin() plays the camera's start, and a
// segment stops at once unless `holdsSegment` keeps it running until
// completeSegment().
class InMemoryVideoNoteRecorder final : public VideoNoteRecorder {
    Q_OBJECT
public:
    explicit InMemoryVideoNoteRecorder(QString file, QObject* parent = nullptr);

    void start() override { startCalls_++; }
    QString file() const override { return file_; }
    void setPreview(CameraPreview preview) override { preview_ = std::move(preview); }
    bool switchCamera() override { return false; }

    // The camera really began writing.
    void begin();
    void fail();
    void completeSegment();
    bool holdsSegment = false;
    int startCalls() const { return startCalls_; }
    // Whether the camera's picture goes anywhere, and one picture for it.
    bool previewed() const { return bool(preview_); }
    void showFrame(const QImage& frame) const
    {
        if (preview_)
            preview_(frame);
    }

protected:
    bool recordedSomething() const override { return began_; }
    bool segmentRunning() const override { return began_ && !segmentDone_; }
    void stopSegment() override;
    void finish(bool send) override;

private:
    QString file_;
    bool began_ = false;
    bool segmentDone_ = false;
    bool reported_ = false;
    int startCalls_ = 0;
    CameraPreview preview_;
};
