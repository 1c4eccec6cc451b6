/*
 * Drives a Qt Multimedia capture session and reports through signals. A photo arrives through
 * imageSaved, a movie when the recorder's change to the stopped state calls finishRecording(). A
 * stop by the user, by the 120-second timer or by the recorder itself therefore ends in the same
 * place. stop() clears delivering_, and files that land afterwards are deleted.
 */
#include "DozudOru/calls/QtCameraCapture.h"

#include "l10n/generated/Talk.h"
#include "platform/files/PrivateTemp.h"

#include <QtCore/QFile>
#include <QtCore/QUrl>
#include <QtMultimedia/QAudioDevice>
#include <QtMultimedia/QAudioInput>
#include <QtMultimedia/QCamera>
#include <QtMultimedia/QImageCapture>
#include <QtMultimedia/QMediaCaptureSession>
#include <QtMultimedia/QMediaDevices>
#include <QtMultimedia/QMediaFormat>
#include <QtMultimedia/QMediaRecorder>

QString TalkCameraCapture::newFilePath(Kind kind)
{
    return PrivateTemp::newPath(QStringLiteral("talk-camera-"),
                                kind == Kind::photo ? QStringLiteral(".jpg") : QStringLiteral(".mov"));
}

bool TalkCameraCapture::available()
{
    return !QMediaDevices::defaultVideoInput().isNull();
}

std::unique_ptr<TalkCameraCapture> TalkCameraCapture::system(QObject* parent)
{
    return std::make_unique<QtCameraCapture>(parent);
}

QtCameraCapture::QtCameraCapture(QObject* parent)
    : TalkCameraCapture(parent), session_(new QMediaCaptureSession(this)), images_(new QImageCapture(this)),
      recorder_(new QMediaRecorder(this))
{
    session_->setImageCapture(images_);
    session_->setRecorder(recorder_);
    limit_.setSingleShot(true);
    limit_.setInterval(std::chrono::seconds(120));
    connect(&limit_, &QTimer::timeout, this, &QtCameraCapture::stopRecording);
    connect(images_, &QImageCapture::imageSaved, this, [this](int, const QString& path) {
        PrivateTemp::userOnly(path);
        if (delivering_)
            Q_EMIT result(path, Kind::photo);
        else
            QFile::remove(path);
    });
    connect(images_, &QImageCapture::errorOccurred, this,
            [this] { Q_EMIT failed(L10n::Talk::Call::cameraDenied()); });
    connect(recorder_, &QMediaRecorder::recorderStateChanged, this, [this](QMediaRecorder::RecorderState state) {
        if (state == QMediaRecorder::StoppedState)
            finishRecording();
    });
}

QtCameraCapture::~QtCameraCapture()
{
    // Stops while the members still live: the session, recorder and camera are children that
    // QObject's destructor deletes only after this class's members are gone.
    stop();
}

void QtCameraCapture::start()
{
    const QCameraDevice device = QMediaDevices::defaultVideoInput();
    if (device.isNull()) {
        Q_EMIT failed(L10n::Talk::Call::cameraDenied());
        Q_EMIT started(false);
        return;
    }
    camera_ = new QCamera(device, this);
    session_->setCamera(camera_);
    camera_->start();
    // The camera may become active only after start() returns, so one that is not yet active but
    // has no error counts as running.
    const bool running = camera_->isActive() || camera_->error() == QCamera::NoError;
    if (!running)
        Q_EMIT failed(L10n::Talk::Call::cameraDenied());
    Q_EMIT started(running);
}

void QtCameraCapture::takePhoto()
{
    // A request before the camera is ready is dropped without a signal.
    if (!camera_ || !camera_->isActive() || !images_->isReadyForCapture())
        return;
    images_->setFileFormat(QImageCapture::JPEG);
    images_->captureToFile(newFilePath(Kind::photo));
}

void QtCameraCapture::startRecording()
{
    // The input is made once and kept for later recordings. With no microphone the recording does
    // not begin, and neither the movie path nor the timer is set.
    if (!microphone_) {
        const QAudioDevice device = QMediaDevices::defaultAudioInput();
        if (device.isNull()) {
            Q_EMIT failed(L10n::Talk::Call::micFailed());
            return;
        }
        microphone_ = new QAudioInput(device, this);
        session_->setAudioInput(microphone_);
    }
    moviePath_ = newFilePath(Kind::movie);
    QMediaFormat format(QMediaFormat::QuickTime);
    recorder_->setMediaFormat(format);
    recorder_->setOutputLocation(QUrl::fromLocalFile(moviePath_));
    recorder_->record();
    limit_.start();
}

void QtCameraCapture::stopRecording()
{
    limit_.stop();
    if (recorder_->recorderState() != QMediaRecorder::StoppedState)
        recorder_->stop();
}

void QtCameraCapture::finishRecording()
{
    limit_.stop();
    // moviePath_ marks a recording whose file is still owed. It is cleared below before any
    // signal, so a further stopped state reports nothing twice.
    if (moviePath_.isEmpty())
        return;
    // The recorder may write to another place than asked, so its own answer goes first; the
    // requested path serves when that names no local file.
    const QString path = recorder_->actualLocation().isLocalFile() ? recorder_->actualLocation().toLocalFile() : moviePath_;
    moviePath_.clear();
    // A failed recording gives no result, and its partial file is removed.
    if (recorder_->error() != QMediaRecorder::NoError) {
        QFile::remove(path);
        Q_EMIT failed(L10n::Talk::Call::cameraDenied());
        return;
    }
    PrivateTemp::userOnly(path);
    if (delivering_)
        Q_EMIT result(path, Kind::movie);
    else
        QFile::remove(path);
}

void QtCameraCapture::stop()
{
    delivering_ = false;
    stopRecording();
    if (camera_)
        camera_->stop();
}

void QtCameraCapture::setPreview(QVideoSink* sink)
{
    session_->setVideoSink(sink);
}
