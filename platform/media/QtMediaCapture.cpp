#include "platform/media/QtMediaCapture.h"

#include "platform/media/VideoTranscoderModule.h"
#include "platform/media/QtVideoSegmentCapture.h"
#include "platform/media/SegmentedVideoNoteRecorder.h"
#include "platform/media/QtVoiceNoteRecorder.h"

#include "platform/async/SharedOutcome.h"

#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtMultimedia/QAudioDevice>
#include <QtMultimedia/QAudioOutput>
#include <QtMultimedia/QCameraDevice>
#include <QtMultimedia/QMediaDevices>
#include <QtMultimedia/QMediaPlayer>

namespace qt_media_capture {

// Settles `loaded` once: true when the player knows its source's length or
// that it cannot be read (the length may come after the loaded status),
// false when `timeout` passes first. Every hop is bound to the player,
// which the awaiting frame owns, so nothing reaches the frame once it is
// gone; the resumption is queued, so that the frame (and the player) never
// ends inside the player's own signal.
void settleWhenLoaded(QMediaPlayer* player, SharedOutcome<bool> loaded, std::chrono::milliseconds timeout)
{
    auto check = [player, loaded] {
        const auto status = player->mediaStatus();
        const bool known = status == QMediaPlayer::InvalidMedia
                           || (status != QMediaPlayer::LoadingMedia && status != QMediaPlayer::NoMedia
                               && player->duration() > 0);
        if (known)
            QMetaObject::invokeMethod(player, [loaded]() mutable { loaded.resolve(true); }, Qt::QueuedConnection);
    };
    QObject::connect(player, &QMediaPlayer::mediaStatusChanged, player, check);
    QObject::connect(player, &QMediaPlayer::durationChanged, player, check);
    QTimer::singleShot(timeout, player, [loaded]() mutable { loaded.resolve(false); });
}

}  // namespace qt_media_capture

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
    return std::make_unique<SegmentedVideoNoteRecorder>(std::make_unique<QtVideoSegmentCapture>(camera), file,
                                                        VideoTranscoderModule::shared());
}

QCoro::Task<std::optional<double>> QtMediaCapture::duration(const QString& file)
{
    auto player = std::make_unique<QMediaPlayer>();
    // Without an output the player leaves the audio stream unlinked, and the
    // file fails to load; nothing is played.
    auto* output = new QAudioOutput(player.get());
    output->setMuted(true);
    player->setAudioOutput(output);
    SharedOutcome<bool> loaded;
    qt_media_capture::settleWhenLoaded(player.get(), loaded, std::chrono::seconds(10));
    player->setSource(QUrl::fromLocalFile(file));
    if (!co_await loaded)
        co_return std::nullopt;
    if (player->mediaStatus() == QMediaPlayer::InvalidMedia || player->duration() <= 0)
        co_return std::nullopt;
    co_return double(player->duration()) / 1000.0;
}
