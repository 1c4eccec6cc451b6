#pragma once

#include "platform/media/CameraPreview.h"

#include <QtCore/QObject>
#include <QtCore/QString>

#include <optional>

// Records one round video note (camera and microphone, 640 by 480 where the
// camera offers it, at most 60 seconds) into a file. It reports started()
// once the file really began and finished() once, when it has stopped.
class VideoNoteRecorder : public QObject {
    Q_OBJECT
public:
    enum class Outcome { Success, Cancelled, Failure };

    using QObject::QObject;

    // Starts the camera and the recording.
    virtual void start() = 0;
    virtual QString file() const = 0;
    // Where the live picture of the camera goes.
    virtual void setPreview(CameraPreview preview) = 0;
    // The other built-in camera (front and back); false when there is none
    // or the recorder is not ready for it.
    virtual bool switchCamera() = 0;

    // Decides once whether the take is sent or discarded and ends the
    // capture. A cancel while a send is finishing turns it into a discard;
    // a send with nothing recorded discards.
    void close(bool send);

Q_SIGNALS:
    void started();
    void finished(VideoNoteRecorder::Outcome outcome, const QString& file);

protected:
    // Whether anything was written yet, and whether a segment is running.
    virtual bool recordedSomething() const = 0;
    virtual bool segmentRunning() const = 0;
    // Ends the running segment; the recorder then finishes by itself.
    virtual void stopSegment() = 0;
    // Stops the capture and reports the outcome of `send`.
    virtual void finish(bool send) = 0;

    std::optional<bool> sendOnStop_;
};
