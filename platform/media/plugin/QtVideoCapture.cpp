/*
 * Records a video note segment by segment and shows the camera's pictures meanwhile.
 * startSession() turns the camera on, and startSegment() names a file and starts the recorder. The
 * beginning is told once the recording has some length, the end once the recorder has stopped,
 * whether stopSegment(), the limit or an error stopped it. A non-empty file_ marks a segment whose
 * end has not been told yet.
 */
#include "platform/media/plugin/QtVideoCapture.h"

#include "platform/media/VideoSegmentCapture.h"

#include <QtCore/QUrl>
#include <QtMultimedia/QMediaDevices>
#include <QtMultimedia/QMediaFormat>
#include <QtMultimedia/QVideoFrame>

QtVideoCapture::QtVideoCapture(const QCameraDevice& camera, Events& events) : events_(events)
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
    limit_.setInterval(VideoSegmentCapture::segmentLimitSeconds * 1000);
    QObject::connect(&limit_, &QTimer::timeout, &context_, [this] {
        // The flag is set before stopping, here and on an error below, because stateChanged()
        // reads it and may run inside stop().
        atLimit_ = true;
        recorder_.stop();
    });
    QObject::connect(&recorder_, &QMediaRecorder::recorderStateChanged, &context_,
                     [this](QMediaRecorder::RecorderState state) { stateChanged(state); });
    QObject::connect(&recorder_, &QMediaRecorder::errorOccurred, &context_, [this] {
        failed_ = true;
        recorder_.stop();
    });
    QObject::connect(&recorder_, &QMediaRecorder::durationChanged, &context_, [this](qint64 duration) {
        // Only the first length above zero counts: of 0, 40 and 80 the 40 begins the segment and
        // the 80 is passed over. The limit runs from here, so the time the recorder takes to get
        // going is not charged to the segment.
        if (duration > 0 && !began_ && !file_.isEmpty()) {
            began_ = true;
            limit_.start();
            events_.captureSegmentStarted(file_);
        }
    });
    QObject::connect(&sink_, &QVideoSink::videoFrameChanged, &context_, [this](const QVideoFrame& frame) {
        const QImage image = frame.toImage();
        // An empty frame gives a null image and is not told.
        if (!image.isNull())
            events_.capturePreviewFrame(image);
    });
}

QtVideoCapture::~QtVideoCapture()
{
    // Nothing is told once the capture goes.
    QObject::disconnect(&recorder_, nullptr, &context_, nullptr);
    QObject::disconnect(&sink_, nullptr, &context_, nullptr);
    // The sink is destroyed before the session, which must not keep pointing to it.
    session_.setVideoSink(nullptr);
}

void QtVideoCapture::useCamera(const QCameraDevice& device)
{
    camera_.setCameraDevice(device);
    // 640 by 480 keeps notes small.
    for (const QCameraFormat& format : device.videoFormats()) {
        // The first match is taken, whatever its frame rate; without a match no format is set
        // here.
        if (format.resolution() == QSize(640, 480)) {
            camera_.setCameraFormat(format);
            break;
        }
    }
}

bool QtVideoCapture::startSession()
{
    if (camera_.cameraDevice().isNull())
        return false;
    camera_.start();
    return camera_.error() == QCamera::NoError;
}

void QtVideoCapture::stopSession()
{
    camera_.stop();
}

void QtVideoCapture::startSegment(const QString& file)
{
    // The name and the cleared flags must be in place before record(), since the recorder's
    // signals rely on them.
    file_ = file;
    began_ = false;
    failed_ = false;
    atLimit_ = false;
    recorder_.setOutputLocation(QUrl::fromLocalFile(file));
    recorder_.record();
}

void QtVideoCapture::stopSegment()
{
    if (recorder_.recorderState() != QMediaRecorder::StoppedState)
        recorder_.stop();
}

QCameraDevice QtVideoCapture::otherCamera() const
{
    // A camera with an unspecified position is treated like a back one: the front camera is looked
    // for.
    const QCameraDevice::Position want = camera_.cameraDevice().position() == QCameraDevice::FrontFace
                                             ? QCameraDevice::BackFace
                                             : QCameraDevice::FrontFace;
    for (const QCameraDevice& device : QMediaDevices::videoInputs()) {
        if (device.position() == want)
            return device;
    }
    return {};
}

bool QtVideoCapture::canSwitchCamera() const
{
    return !otherCamera().isNull();
}

void QtVideoCapture::switchCamera()
{
    const QCameraDevice other = otherCamera();
    if (!other.isNull())
        useCamera(other);
}

void QtVideoCapture::setPreviewShown(bool shown)
{
    // Without a sink no frames arrive, so a hidden preview costs no conversion to images.
    session_.setVideoSink(shown ? &sink_ : nullptr);
}

void QtVideoCapture::stateChanged(QMediaRecorder::RecorderState state)
{
    // An empty name means no segment is open, so a further stop is not told twice.
    if (state != QMediaRecorder::StoppedState || file_.isEmpty())
        return;
    limit_.stop();
    const QString file = file_;
    // Cleared before the event, so that a receiver may start the next segment from inside it
    // without its new name being wiped. A segment stopped before it had any length is told as not
    // successful, because began_ is still false.
    file_.clear();
    events_.captureSegmentFinished(file, began_ && !failed_, atLimit_);
}
