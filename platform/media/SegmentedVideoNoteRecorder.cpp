/*
 * Builds one note from several camera segments, so that the camera can change in the middle of it.
 * start() opens the session, and after a warm-up the first segment is recorded into a file of its
 * own; a switch ends that segment, changes the camera and warms up again. segmentFinished() either
 * goes on this way or calls finish(), and deliver() makes the segments into file_ and reports the
 * outcome. Once done_ is set, no segment is added and one that still ends is deleted.
 */
#include "platform/media/SegmentedVideoNoteRecorder.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QUuid>

namespace segmented_video_note_recorder {

void removeFiles(const QStringList& files)
{
    for (const QString& file : files)
        QFile::remove(file);
}

}  // namespace segmented_video_note_recorder

SegmentedVideoNoteRecorder::SegmentedVideoNoteRecorder(std::unique_ptr<VideoSegmentCapture> capture, QString file,
                                                       std::shared_ptr<VideoTranscoder> joiner)
    : SegmentedVideoNoteRecorder(std::move(capture), std::move(file), std::move(joiner), Timing())
{
}

SegmentedVideoNoteRecorder::SegmentedVideoNoteRecorder(std::unique_ptr<VideoSegmentCapture> capture, QString file,
                                                       std::shared_ptr<VideoTranscoder> joiner, Timing timing,
                                                       QObject* parent)
    : VideoNoteRecorder(parent), capture_(std::move(capture)), file_(std::move(file)), joiner_(std::move(joiner))
{
    watchdog_.setSingleShot(true);
    watchdog_.setInterval(timing.startup);
    warmup_.setSingleShot(true);
    warmup_.setInterval(timing.warmup);
    // A timeout leaves sendOnStop_ as it was, so without a requested stop the outcome is a failure
    // and not a cancellation.
    connect(&watchdog_, &QTimer::timeout, this, [this] { finish(false); });
    connect(&warmup_, &QTimer::timeout, this, &SegmentedVideoNoteRecorder::startNextSegment);
    connect(capture_.get(), &VideoSegmentCapture::segmentStarted, this, &SegmentedVideoNoteRecorder::segmentStarted);
    connect(capture_.get(), &VideoSegmentCapture::segmentFinished, this, &SegmentedVideoNoteRecorder::segmentFinished);
}

SegmentedVideoNoteRecorder::~SegmentedVideoNoteRecorder()
{
    // Leaving without an outcome: nothing of the note stays behind.
    if (!done_) {
        // Set before the stop, so that a segment ending inside stopSegment() only has its file
        // deleted and does not start a delivery.
        done_ = true;
        capture_->stopSegment();
        capture_->stopSession();
    }
    segmented_video_note_recorder::removeFiles(segments_);
}

void SegmentedVideoNoteRecorder::start()
{
    if (done_ || startRequested_)
        return;
    startRequested_ = true;
    armWatchdog();
    if (capture_->startSession())
        armWarmup();
    else
        finish(false);
}

void SegmentedVideoNoteRecorder::setPreview(CameraPreview preview)
{
    capture_->setPreview(std::move(preview));
}

bool SegmentedVideoNoteRecorder::switchCamera()
{
    // Tests whether sendOnStop_ holds a value, not which: a requested stop, to send or to discard,
    // rules out a switch. ready_ is false between segments, so a switch needs a running one.
    if (!ready_ || sendOnStop_ || switchRequested_ || !capture_->canSwitchCamera())
        return false;
    // Set before the stop, so that segmentFinished() takes the end as part of the switch even when
    // it is called from inside stopSegment().
    switchRequested_ = true;
    ready_ = false;
    capture_->stopSegment();
    return true;
}

void SegmentedVideoNoteRecorder::stopSegment()
{
    capture_->stopSegment();
}

void SegmentedVideoNoteRecorder::armWatchdog()
{
    watchdog_.start();
}

void SegmentedVideoNoteRecorder::armWarmup()
{
    warmup_.start();
}

void SegmentedVideoNoteRecorder::startNextSegment()
{
    if (done_ || sendOnStop_)
        return;
    // The part lies in the note's own folder, so a single segment can become the note by a rename.
    // The fresh UUID keeps parts apart, and segmentFinished() knows the current one by its name.
    active_ = QDir(QFileInfo(file_).absolutePath())
                  .filePath(QStringLiteral("talk-part-") + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() +
                            QStringLiteral(".mov"));
    capture_->startSegment(active_);
}

void SegmentedVideoNoteRecorder::segmentStarted(const QString&)
{
    if (done_)
        return;
    // Until here the watchdog has covered the session's start, the warm-up and the recorder's own
    // start.
    watchdog_.stop();
    if (sendOnStop_) {
        // A stop arrived while the segment was starting.
        capture_->stopSegment();
        return;
    }
    ready_ = true;
    // Later segments, after a switch, do not announce the note again.
    if (!announced_) {
        announced_ = true;
        Q_EMIT started();
    }
}

void SegmentedVideoNoteRecorder::segmentFinished(const QString& file, bool complete, bool atLimit)
{
    if (done_ || file != active_) {
        QFile::remove(file);
        return;
    }
    active_.clear();
    ready_ = false;
    if (complete) {
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        segments_.append(file);
    } else {
        QFile::remove(file);
    }
    // A switch goes on only when neither a stop nor the limit came with it. If the limit is hit
    // just as a switch is requested, sendOnStop_ is empty and value_or(true) sends the note.
    if (!switchRequested_ || sendOnStop_ || atLimit) {
        // A note that reaches the limit by itself is sent; a segment that
        // ended for any other reason without a stop fails the note.
        finish(sendOnStop_.value_or(atLimit));
        return;
    }
    switchRequested_ = false;
    // Armed again, so that a new camera that never starts its segment fails the note.
    armWatchdog();
    capture_->switchCamera();
    armWarmup();
}

void SegmentedVideoNoteRecorder::finish(bool send)
{
    if (done_)
        return;
    // Comes before stopSegment() for the same reason as in the destructor, and turns a second
    // finish() into nothing.
    done_ = true;
    watchdog_.stop();
    warmup_.stop();
    capture_->stopSegment();
    capture_->stopSession();
    QStringList kept = segments_;
    // Emptied because deliver() now owns the list: the destructor deletes what is left in
    // segments_, which must not include parts that a join is still reading.
    segments_.clear();
    deliver(send, kept);
}

QCoro::Task<> SegmentedVideoNoteRecorder::deliver(bool send, QStringList segments)
{
    using segmented_video_note_recorder::removeFiles;
    const QPointer<SegmentedVideoNoteRecorder> self(this);
    // An empty sendOnStop_ does not equal false, so only a requested discard is reported as
    // cancelled; a timeout or a note without segments is a failure.
    if (!send || sendOnStop_ == false || segments.isEmpty()) {
        removeFiles(segments);
        report(sendOnStop_ == false ? Outcome::Cancelled : Outcome::Failure);
        co_return;
    }
    bool joined = false;
    // QFile::rename() does not overwrite, so an older file at the target would make it fail.
    QFile::remove(file_);
    if (segments.size() == 1) {
        // One segment is the note itself.
        joined = QFile::rename(segments.front(), file_);
    } else {
        try {
            co_await joiner_->join(segments, file_);
            joined = true;
        } catch (const std::exception&) {
            joined = false;
        }
    }
    // Clears the parts after a join, failed or not; after a successful rename there is nothing
    // left to remove.
    removeFiles(segments);
    if (!self) {
        QFile::remove(file_);
        co_return;
    }
    // A discard that arrived while the segments were joined still wins.
    if (joined && sendOnStop_ != false) {
        QFile::setPermissions(file_, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        report(Outcome::Success);
        co_return;
    }
    QFile::remove(file_);
    report(joined ? Outcome::Cancelled : Outcome::Failure);
}

void SegmentedVideoNoteRecorder::report(Outcome outcome)
{
    Q_EMIT finished(outcome, file_);
}
