/*
 * Drives one Qt capture session that yields preview frames, JPEG photos and QuickTime movies, and
 * tells Events how each went. The constructor builds and wires the session and its outputs;
 * start() adds the camera. Taking a photo or recording only begins the work: signals from the
 * outputs bring the result later. moviePath_ ties a recording to its end, set by startRecording()
 * and cleared by finishRecording().
 */
#include "platform/room/plugin/QtRoomCamera.h"

#include "platform/room/RoomVideoSink.h"

#include <QtCore/QFile>
#include <QtCore/QObject>
#include <QtCore/QUrl>
#include <QtMultimedia/QAudioDevice>
#include <QtMultimedia/QAudioInput>
#include <QtMultimedia/QCamera>
#include <QtMultimedia/QImageCapture>
#include <QtMultimedia/QMediaCaptureSession>
#include <QtMultimedia/QMediaDevices>
#include <QtMultimedia/QMediaFormat>
#include <QtMultimedia/QMediaRecorder>
#include <QtMultimedia/QVideoFrame>
#include <QtMultimedia/QVideoSink>

QtRoomCamera::QtRoomCamera(Events& events)
    : events_(events), owner_(std::make_unique<QObject>()), session_(new QMediaCaptureSession(owner_.get())),
      images_(new QImageCapture(owner_.get())), recorder_(new QMediaRecorder(owner_.get())),
      frames_(new QVideoSink(owner_.get()))
{
    session_->setImageCapture(images_);
    session_->setRecorder(recorder_);
    session_->setVideoSink(frames_);
    QObject* context = owner_.get();
    // preview_ is read for each frame, so setPreview() takes effect from the next one, and with no
    // preview the conversion to an image is skipped.
    QObject::connect(frames_, &QVideoSink::videoFrameChanged, context, [this](const QVideoFrame& frame) {
        if (preview_)
            preview_->showVideoFrame(frame.toImage());
    });
    QObject::connect(images_, &QImageCapture::imageSaved, context,
                     [this](int, const QString& path) { events_.photoSaved(path); });
    QObject::connect(images_, &QImageCapture::errorOccurred, context,
                     [this] { events_.cameraFailed(Failure::camera); });
    QObject::connect(recorder_, &QMediaRecorder::recorderStateChanged, context,
                     [this](QMediaRecorder::RecorderState state) {
                         // The recorder reaches this state after stopRecording() and also when it
                         // stops by itself, so the movie is finished here and not in
                         // stopRecording().
                         if (state == QMediaRecorder::StoppedState)
                             finishRecording();
                     });
}

QtRoomCamera::~QtRoomCamera()
{
    // Nothing told from here on: the one to tell may be going too. A movie
    // still being written is cut short and thrown away.
    QObject::disconnect(frames_, nullptr, owner_.get(), nullptr);
    QObject::disconnect(images_, nullptr, owner_.get(), nullptr);
    QObject::disconnect(recorder_, nullptr, owner_.get(), nullptr);
    // With the signals cut, finishRecording() won't run, so the path is taken here. The file is
    // removed only after owner_ has deleted the recorder that was writing it.
    const QString unfinished = moviePath_;
    stop();
    owner_.reset();
    if (!unfinished.isEmpty())
        QFile::remove(unfinished);
}

void QtRoomCamera::start()
{
    const QCameraDevice device = QMediaDevices::defaultVideoInput();
    if (device.isNull()) {
        events_.cameraFailed(Failure::camera);
        events_.cameraStarted(false);
        return;
    }
    camera_ = new QCamera(device, owner_.get());
    session_->setCamera(camera_);
    camera_->start();
    // A camera that is not active yet but reports no error counts as running, since it may become
    // active a little later.
    const bool running = camera_->isActive() || camera_->error() == QCamera::NoError;
    if (!running)
        events_.cameraFailed(Failure::camera);
    events_.cameraStarted(running);
}

void QtRoomCamera::takePhoto(const QString& path)
{
    // A photo asked for too early is dropped without any event.
    if (!camera_ || !camera_->isActive() || !images_->isReadyForCapture())
        return;
    images_->setFileFormat(QImageCapture::JPEG);
    images_->captureToFile(path);
}

void QtRoomCamera::startRecording(const QString& path)
{
    // The microphone is made once and kept for later recordings. Without one, nothing is recorded
    // and moviePath_ stays as it was.
    if (!microphone_) {
        const QAudioDevice device = QMediaDevices::defaultAudioInput();
        if (device.isNull()) {
            events_.cameraFailed(Failure::microphone);
            return;
        }
        microphone_ = new QAudioInput(device, owner_.get());
        session_->setAudioInput(microphone_);
    }
    moviePath_ = path;
    recorder_->setMediaFormat(QMediaFormat(QMediaFormat::QuickTime));
    recorder_->setOutputLocation(QUrl::fromLocalFile(moviePath_));
    recorder_->record();
}

void QtRoomCamera::stopRecording()
{
    if (recorder_->recorderState() != QMediaRecorder::StoppedState)
        recorder_->stop();
}

void QtRoomCamera::finishRecording()
{
    // No movie is awaited, so there is nothing to report.
    if (moviePath_.isEmpty())
        return;
    const QUrl written = recorder_->actualLocation();
    // The recorder may have written to another name than the one asked for, so its own answer
    // comes first.
    const QString path = written.isLocalFile() ? written.toLocalFile() : moviePath_;
    // Cleared before the events, so that a handler may start the next recording without losing its
    // path.
    moviePath_.clear();
    if (recorder_->error() != QMediaRecorder::NoError) {
        QFile::remove(path);
        events_.cameraFailed(Failure::camera);
        return;
    }
    events_.movieSaved(path);
}

void QtRoomCamera::stop()
{
    stopRecording();
    if (camera_)
        camera_->stop();
}

void QtRoomCamera::setPreview(RoomVideoSink* sink)
{
    preview_ = sink;
}
