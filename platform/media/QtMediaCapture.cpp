#include "platform/media/QtMediaCapture.h"

#include "platform/media/GStreamerVideoTranscoder.h"
#include "platform/media/QtVideoSegmentCapture.h"
#include "platform/media/SegmentedVideoNoteRecorder.h"
#include "platform/media/QtVoiceNoteRecorder.h"

#include <QCoro/QCoroSignal>
#include <QtCore/QUrl>
#include <QtMultimedia/QAudioDevice>
#include <QtMultimedia/QCameraDevice>
#include <QtMultimedia/QMediaDevices>
#include <QtMultimedia/QMediaPlayer>

QCoro::Task<bool> QtMediaCapture::requestMicrophone()
{
    co_return !QMediaDevices::audioInputs().isEmpty();
}

QCoro::Task<bool> QtMediaCapture::requestCamera()
{
    co_return hasCamera();
}

bool QtMediaCapture::hasCamera() const
{
    return !QMediaDevices::videoInputs().isEmpty();
}

bool QtMediaCapture::hasFrontAndBackCameras() const
{
    bool front = false;
    bool back = false;
    for (const QCameraDevice& device : QMediaDevices::videoInputs()) {
        front = front || device.position() == QCameraDevice::FrontFace;
        back = back || device.position() == QCameraDevice::BackFace;
    }
    return front && back;
}

std::unique_ptr<VoiceNoteRecorder> QtMediaCapture::makeVoiceRecorder()
{
    return std::make_unique<QtVoiceNoteRecorder>();
}

std::unique_ptr<VideoNoteRecorder> QtMediaCapture::makeVideoRecorder(const QString& file)
{
    const QList<QCameraDevice> cameras = QMediaDevices::videoInputs();
    if (cameras.isEmpty())
        return nullptr;
    QCameraDevice camera = QMediaDevices::defaultVideoInput();
    for (const QCameraDevice& device : cameras) {
        if (device.position() == QCameraDevice::FrontFace)
            camera = device;
    }
    static const std::shared_ptr<VideoTranscoder> joiner = std::make_shared<GStreamerVideoTranscoder>();
    return std::make_unique<SegmentedVideoNoteRecorder>(std::make_unique<QtVideoSegmentCapture>(camera), file, joiner);
}

QCoro::Task<std::optional<double>> QtMediaCapture::duration(const QString& file)
{
    auto player = std::make_unique<QMediaPlayer>();
    player->setSource(QUrl::fromLocalFile(file));
    while (player->mediaStatus() == QMediaPlayer::LoadingMedia || player->mediaStatus() == QMediaPlayer::NoMedia) {
        const auto status = co_await qCoro(player.get(), &QMediaPlayer::mediaStatusChanged, std::chrono::seconds(10));
        if (!status)
            co_return std::nullopt;
    }
    if (player->mediaStatus() == QMediaPlayer::InvalidMedia || player->duration() <= 0)
        co_return std::nullopt;
    co_return double(player->duration()) / 1000.0;
}
