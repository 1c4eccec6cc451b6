/*
 * Passes capture commands to a camera that a maker builds, and turns the camera's callbacks into
 * signals. With loading(), the maker arrives from a worker thread and prepare() builds the camera;
 * until then there is no camera, so start() reports a failure and the photo and recording calls do
 * nothing. Saved files go through deliver(), which emits them or, once delivering_ is false,
 * deletes them.
 */
#include "DozudOru/calls/ModuleCameraCapture.h"

#include "l10n/generated/Talk.h"
#include "platform/files/PrivateTemp.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QFile>
#include <QtCore/QFutureWatcher>

QString TalkCameraCapture::newFilePath(Kind kind)
{
    return PrivateTemp::newPath(QStringLiteral("talk-camera-"),
                                kind == Kind::photo ? QStringLiteral(".jpg") : QStringLiteral(".mov"));
}

std::unique_ptr<TalkCameraCapture> TalkCameraCapture::system(QObject* parent)
{
    return ModuleCameraCapture::loading(&RoomModule::cameraMaker, parent);
}

std::unique_ptr<ModuleCameraCapture> ModuleCameraCapture::loading(Load load, QObject* parent)
{
    auto capture = std::make_unique<ModuleCameraCapture>(nullptr, parent);
    capture->preparing_ = true;
    // The watcher goes with the capture: a capture gone first hears nothing.
    auto* watcher = new QFutureWatcher<RoomModule::MakeCamera>(capture.get());
    connect(watcher, &QFutureWatcherBase::finished, capture.get(), [self = capture.get(), watcher] {
        watcher->deleteLater();
        self->prepare(watcher->result());
    });
    // Set after the connection, so that a worker that finishes at once is still heard.
    watcher->setFuture(QtConcurrent::run(std::move(load)));
    return capture;
}

void ModuleCameraCapture::prepare(RoomModule::MakeCamera make)
{
    // Cleared even when no maker came, and before prepared(), so that a listener asking
    // preparing() gets the final answer.
    preparing_ = false;
    if (make) {
        camera_.reset(make(this));
        // A preview set during loading had no camera to go to, so it is handed over here.
        if (camera_ && preview_)
            camera_->setPreview(preview_);
    }
    Q_EMIT prepared();
}

ModuleCameraCapture::ModuleCameraCapture(RoomModule::MakeCamera make, QObject* parent) : TalkCameraCapture(parent)
{
    if (make)
        camera_.reset(make(this));
    limit_.setSingleShot(true);
    limit_.setInterval(std::chrono::seconds(120));
    connect(&limit_, &QTimer::timeout, this, &ModuleCameraCapture::stopRecording);
}

ModuleCameraCapture::~ModuleCameraCapture()
{
    // The camera goes while this object is still whole. Left to member destruction it would go
    // last, after limit_, and a movieSaved() from its teardown would touch a dead timer.
    delivering_ = false;
    camera_.reset();
}

void ModuleCameraCapture::start()
{
    if (!camera_) {
        Q_EMIT failed(L10n::Talk::Call::cameraDenied());
        Q_EMIT started(false);
        return;
    }
    camera_->start();
}

void ModuleCameraCapture::takePhoto()
{
    if (camera_)
        camera_->takePhoto(newFilePath(Kind::photo));
}

void ModuleCameraCapture::startRecording()
{
    if (!camera_)
        return;
    // First: a recording that cannot begin stops it at once.
    limit_.start();
    camera_->startRecording(newFilePath(Kind::movie));
}

void ModuleCameraCapture::stopRecording()
{
    limit_.stop();
    if (camera_)
        camera_->stopRecording();
}

void ModuleCameraCapture::stop()
{
    // Cleared before the recording stops, so that the movie this finishes is deleted, not emitted.
    // Nothing sets it again: after stop() the capture delivers no more files.
    delivering_ = false;
    stopRecording();
    if (camera_)
        camera_->stop();
}

void ModuleCameraCapture::setPreview(RoomVideoSink* sink)
{
    preview_ = sink;
    if (camera_)
        camera_->setPreview(sink);
}

void ModuleCameraCapture::cameraStarted(bool running)
{
    Q_EMIT started(running);
}

void ModuleCameraCapture::photoSaved(const QString& path)
{
    deliver(path, Kind::photo);
}

void ModuleCameraCapture::movieSaved(const QString& path)
{
    limit_.stop();
    deliver(path, Kind::movie);
}

void ModuleCameraCapture::cameraFailed(RoomCamera::Failure failure)
{
    limit_.stop();
    Q_EMIT failed(failure == RoomCamera::Failure::microphone ? L10n::Talk::Call::micFailed()
                                                             : L10n::Talk::Call::cameraDenied());
}

void ModuleCameraCapture::deliver(const QString& path, Kind kind)
{
    if (!delivering_) {
        QFile::remove(path);
        return;
    }
    PrivateTemp::userOnly(path);
    Q_EMIT result(path, kind);
}
