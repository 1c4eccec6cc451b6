#pragma once

#include "platform/media/CameraPreview.h"

#include <QtCore/QObject>
#include <QtCore/QString>

// The camera side of a round video note: a capture session (camera and
// microphone) that runs while the note is recorded, and segments written
// into files one at a time, each stopping by itself at 60 seconds.
class VideoSegmentCapture : public QObject {
    Q_OBJECT
public:
    static constexpr int segmentLimitSeconds = 60;

    using QObject::QObject;

    // Starts the session; false when it does not run.
    virtual bool startSession() = 0;
    virtual void stopSession() = 0;
    // Records the next segment into `file`.
    virtual void startSegment(const QString& file) = 0;
    // Ends the segment being recorded, if any.
    virtual void stopSegment() = 0;
    // Whether a camera on the other side (front or back) exists.
    virtual bool canSwitchCamera() const = 0;
    // Moves the session to that camera; called between segments. The
    // session stays on the current camera when the other cannot be used.
    virtual void switchCamera() = 0;
    virtual void setPreview(CameraPreview preview) = 0;

Q_SIGNALS:
    // The segment really began writing.
    void segmentStarted(const QString& file);
    // The segment ended: `complete` when its file holds what was recorded,
    // `atLimit` when it stopped at the segment limit.
    void segmentFinished(const QString& file, bool complete, bool atLimit);
};
