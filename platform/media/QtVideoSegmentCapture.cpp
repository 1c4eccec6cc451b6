/*
 * Records one segment file after another while the camera session stays open. startSegment()
 * resets the flags and starts the recorder, the first positive duration announces the segment and
 * arms its limit, and the stopped state reports its end, whether the caller, the limit or an error
 * caused it. A non-empty file_ marks a segment in progress; without it the duration and state
 * handlers do nothing.
 */
#include "platform/media/QtVideoSegmentCapture.h"

#include <QtCore/QUrl>
#include <QtMultimedia/QMediaDevices>
#include <QtMultimedia/QMediaFormat>

QtVideoSegmentCapture::QtVideoSegmentCapture(const QCameraDevice& camera, QObject* parent)
    : VideoSegmentCapture(parent)
{
    useCamera(camera);
    session_.setCamera(&camera_);
    session_.setAudioInput(&input_);
    session_.setRecorder(&recorder_);
    QMediaFormat format(QMediaFormat::QuickTime);
    format.setVideoCodec(QMediaFormat::VideoCodec::H264);
    format.setAudioCodec(QMediaFormat::AudioCodec::AAC);
    recorder_.setMediaFormat(format);
    limit_.setSingleShot(true);
    limit_.setInterval(segmentLimitSeconds * 1000);
    connect(&limit_, &QTimer::timeout, this, [this] {
        // Set before the stop, because stateChanged() reads the flag and may run inside stop().
        // The error handler below keeps the same order with failed_.
        atLimit_ = true;
        recorder_.stop();
    });
    connect(&recorder_, &QMediaRecorder::recorderStateChanged, this, &QtVideoSegmentCapture::stateChanged);
    connect(&recorder_, &QMediaRecorder::errorOccurred, this, [this] {
        failed_ = true;
        recorder_.stop();
    });
    connect(&recorder_, &QMediaRecorder::durationChanged, this, [this](qint64 duration) {
        // Durations keep coming during a segment; began_ lets only the first positive one announce
        // it.
        if (duration > 0 && !began_ && !file_.isEmpty()) {
            began_ = true;
            limit_.start();
            Q_EMIT segmentStarted(file_);
        }
    });
}

void QtVideoSegmentCapture::useCamera(const QCameraDevice& device)
{
    camera_.setCameraDevice(device);
    // 640 by 480 keeps notes small.
    for (const QCameraFormat& format : device.videoFormats()) {
        if (format.resolution() == QSize(640, 480)) {
            camera_.setCameraFormat(format);
            break;
        }
    }
}

bool QtVideoSegmentCapture::startSession()
{
    if (camera_.cameraDevice().isNull())
        return false;
    camera_.start();
    return camera_.error() == QCamera::NoError;
}

void QtVideoSegmentCapture::stopSession()
{
    camera_.stop();
}

void QtVideoSegmentCapture::startSegment(const QString& file)
{
    // The name and flags must be in place before record(), since the recorder's signals are judged
    // by them.
    file_ = file;
    began_ = false;
    failed_ = false;
    atLimit_ = false;
    recorder_.setOutputLocation(QUrl::fromLocalFile(file));
    recorder_.record();
}

void QtVideoSegmentCapture::stopSegment()
{
    if (recorder_.recorderState() != QMediaRecorder::StoppedState)
        recorder_.stop();
}

QCameraDevice QtVideoSegmentCapture::otherCamera() const
{
    const QCameraDevice::Position want = camera_.cameraDevice().position() == QCameraDevice::FrontFace
                                             ? QCameraDevice::BackFace
                                             : QCameraDevice::FrontFace;
    for (const QCameraDevice& device : QMediaDevices::videoInputs()) {
        if (device.position() == want)
            return device;
    }
    // A null device stands for no camera on the opposite side; canSwitchCamera() and
    // switchCamera() both test for it.
    return {};
}

bool QtVideoSegmentCapture::canSwitchCamera() const
{
    return !otherCamera().isNull();
}

void QtVideoSegmentCapture::switchCamera()
{
    const QCameraDevice other = otherCamera();
    if (!other.isNull())
        useCamera(other);
}

void QtVideoSegmentCapture::setPreview(QVideoSink* sink)
{
    session_.setVideoSink(sink);
}

void QtVideoSegmentCapture::stateChanged(QMediaRecorder::RecorderState state)
{
    if (state != QMediaRecorder::StoppedState || file_.isEmpty())
        return;
    limit_.stop();
    // Copied and cleared before the signal, so that a listener may start the next segment from its
    // handler without losing the new name, and a repeated stopped state reports nothing.
    const QString file = file_;
    file_.clear();
    // Complete needs both a positive duration and no error: a segment stopped before its first
    // duration is reported as incomplete.
    Q_EMIT segmentFinished(file, began_ && !failed_, atLimit_);
}
