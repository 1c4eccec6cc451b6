/*
 * Records a whole note into one file: camera, microphone and recorder share a capture session, and
 * one recording runs from start() to the stop. The recorder's signals drive the rest: the first
 * positive duration announces the start and arms the limit, and the stopped state leads to
 * finish(). sendOnStop_ is empty until a stop is requested, then tells whether to send.
 */
#include "platform/media/QtVideoNoteRecorder.h"

#include <QtCore/QFile>
#include <QtCore/QUrl>
#include <QtMultimedia/QMediaDevices>
#include <QtMultimedia/QMediaFormat>
#include <QtMultimedia/QVideoSink>

QtVideoNoteRecorder::QtVideoNoteRecorder(const QCameraDevice& camera, QString file, QObject* parent)
    : VideoNoteRecorder(parent), file_(std::move(file)), camera_(camera)
{
    // The smallest format of at least 640 by 480 keeps notes small.
    for (const QCameraFormat& format : camera.videoFormats()) {
        // The first exact match is taken; a camera without one keeps the format it had.
        if (format.resolution() == QSize(640, 480)) {
            camera_.setCameraFormat(format);
            break;
        }
    }
    session_.setCamera(&camera_);
    session_.setAudioInput(&input_);
    session_.setRecorder(&recorder_);
    QMediaFormat format(QMediaFormat::QuickTime);
    format.setVideoCodec(QMediaFormat::VideoCodec::H264);
    format.setAudioCodec(QMediaFormat::AudioCodec::AAC);
    recorder_.setMediaFormat(format);
    recorder_.setOutputLocation(QUrl::fromLocalFile(file_));
    limit_.setSingleShot(true);
    // In milliseconds, counted from the first recorded duration and not from start(), so a slow
    // camera start takes nothing from the note's 60 seconds.
    limit_.setInterval(60'000);
    connect(&limit_, &QTimer::timeout, this, [this] { close(true); });
    connect(&recorder_, &QMediaRecorder::recorderStateChanged, this, &QtVideoNoteRecorder::recorderStateChanged);
    connect(&recorder_, &QMediaRecorder::errorOccurred, this, [this] {
        // Keeps a later stopped state out of finish(), which would otherwise treat the recording
        // as a normal end.
        failed_ = true;
        report(Outcome::Failure);
    });
    connect(&recorder_, &QMediaRecorder::durationChanged, this, [this](qint64 duration) {
        if (duration > 0 && !began_ && !sendOnStop_) {
            began_ = true;
            limit_.start();
            Q_EMIT started();
        }
    });
}

void QtVideoNoteRecorder::start()
{
    camera_.start();
    recorder_.record();
}

void QtVideoNoteRecorder::setPreview(QVideoSink* sink)
{
    session_.setVideoSink(sink);
}

bool QtVideoNoteRecorder::switchCamera()
{
    if (sendOnStop_ || !began_)
        return false;
    // A front camera looks for a back one; any other position, an unspecified one included, looks
    // for a front one.
    const QCameraDevice::Position want = camera_.cameraDevice().position() == QCameraDevice::FrontFace
                                             ? QCameraDevice::BackFace
                                             : QCameraDevice::FrontFace;
    for (const QCameraDevice& device : QMediaDevices::videoInputs()) {
        if (device.position() == want) {
            camera_.setCameraDevice(device);
            return true;
        }
    }
    return false;
}

bool QtVideoNoteRecorder::segmentRunning() const
{
    return recorder_.recorderState() == QMediaRecorder::RecordingState;
}

void QtVideoNoteRecorder::stopSegment()
{
    recorder_.stop();
}

void QtVideoNoteRecorder::finish(bool send)
{
    limit_.stop();
    camera_.stop();
    // Removed before the outcome is told, so that a listener finds the discarded file already
    // gone.
    if (!send)
        QFile::remove(file_);
    report(send ? Outcome::Success : Outcome::Cancelled);
}

void QtVideoNoteRecorder::recorderStateChanged(QMediaRecorder::RecorderState state)
{
    if (state != QMediaRecorder::StoppedState || failed_)
        return;
    // With no stop requested, what was recorded decides: a recorder that stops after five seconds
    // has began_ true and the note is sent; one that stops before any duration gives false, and
    // the note is cancelled.
    if (!sendOnStop_)
        sendOnStop_ = began_; // stopped by itself (the time limit)
    finish(*sendOnStop_);
}

void QtVideoNoteRecorder::report(Outcome outcome)
{
    // The first outcome wins; later ones are dropped.
    if (reported_)
        return;
    reported_ = true;
    Q_EMIT finished(outcome, file_);
}
