#include "platform/media/ModuleMediaCapture.h"

#include "platform/media/MediaModule.h"
#include "platform/media/MediaPlayer.h"
#include "platform/media/ModuleVideoSegmentCapture.h"
#include "platform/media/SegmentedVideoNoteRecorder.h"
#include "platform/media/VideoTranscoderModule.h"

#include "platform/async/SharedOutcome.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QTimer>

Q_LOGGING_CATEGORY(lcMediaCapture, "app.zazor.client.media")

namespace module_media_capture {

// A voice note on a machine without the media module: it never starts.
class UnavailableVoiceNoteRecorder final : public VoiceNoteRecorder {
public:
    bool start(const QString&) override
    {
        qCWarning(lcMediaCapture) << "no media module for a voice note";
        return false;
    }
    void stop() override {}
    QString file() const override { return {}; }
};

// Settles `loaded` once: true when the player knows its source's length or
// that it cannot be read (the length may come after the loaded status),
// false when `timeout` passes first. Every hop is bound to the player,
// which the awaiting frame owns, so nothing reaches the frame once it is
// gone; the resumption is queued, so that the frame (and the player) never
// ends inside the player's own signal.
void settleWhenLoaded(MediaPlayer* player, SharedOutcome<bool> loaded, std::chrono::milliseconds timeout)
{
    auto check = [player, loaded] {
        const MediaPlayer::Status status = player->status();
        const bool known = status == MediaPlayer::Status::invalid
                           || (status != MediaPlayer::Status::loading && status != MediaPlayer::Status::noMedia
                               && player->duration() > 0);
        if (known)
            QMetaObject::invokeMethod(player, [loaded]() mutable { loaded.resolve(true); }, Qt::QueuedConnection);
    };
    QObject::connect(player, &MediaPlayer::statusChanged, player, check);
    QObject::connect(player, &MediaPlayer::durationChanged, player, check);
    QTimer::singleShot(timeout, player, [loaded]() mutable { loaded.resolve(false); });
}

}  // namespace module_media_capture

ModuleMediaCapture::ModuleMediaCapture() : ModuleMediaCapture(MediaModule::engine()) {}

ModuleMediaCapture::ModuleMediaCapture(MediaEngine* engine) : engine_(engine) {}

QCoro::Task<bool> ModuleMediaCapture::requestMicrophone()
{
    co_return engine_ && engine_->hasAudioInput();
}

QCoro::Task<bool> ModuleMediaCapture::requestCamera()
{
    co_return hasCamera();
}

bool ModuleMediaCapture::hasCamera() const
{
    return engine_ && engine_->hasCamera();
}

bool ModuleMediaCapture::hasFrontAndBackCameras() const
{
    return engine_ && engine_->hasFrontAndBackCameras();
}

std::unique_ptr<VoiceNoteRecorder> ModuleMediaCapture::makeVoiceRecorder()
{
    if (!engine_)
        return std::make_unique<module_media_capture::UnavailableVoiceNoteRecorder>();
    return engine_->makeVoiceRecorder();
}

std::unique_ptr<VideoNoteRecorder> ModuleMediaCapture::makeVideoRecorder(const QString& file)
{
    if (!engine_)
        return nullptr;
    std::unique_ptr<ModuleVideoSegmentCapture> capture = ModuleVideoSegmentCapture::make(*engine_);
    if (!capture)
        return nullptr;
    return std::make_unique<SegmentedVideoNoteRecorder>(std::move(capture), file, VideoTranscoderModule::shared());
}

QCoro::Task<std::optional<double>> ModuleMediaCapture::duration(const QString& file)
{
    // Without an output the player leaves the audio stream unlinked, and the
    // file fails to load: it has one, at no volume; nothing is played.
    auto player = std::make_unique<MediaPlayer>(engine_, MediaPlayer::Options{.sound = true, .pictures = false});
    player->setVolume(0);
    SharedOutcome<bool> loaded;
    module_media_capture::settleWhenLoaded(player.get(), loaded, std::chrono::seconds(10));
    player->setSource(QUrl::fromLocalFile(file));
    if (!co_await loaded)
        co_return std::nullopt;
    if (player->status() == MediaPlayer::Status::invalid || player->duration() <= 0)
        co_return std::nullopt;
    co_return double(player->duration()) / 1000.0;
}
