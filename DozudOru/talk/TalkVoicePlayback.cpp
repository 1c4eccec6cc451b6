/*
 * Plays one chat item at a time from a temporary file. toggle() clears the old item through
 * stop(), records the new one and starts fetchAndPlay(), which awaits the bytes, writes them out
 * and opens a player. From then on the timer runs poll(), which turns the player's position into
 * progress_ and notices failure or the end. Failures, cancellation and a finished item all go
 * through stop(), and generation_ tells a waiting fetch whether its item is still the current one.
 */
#include "DozudOru/talk/TalkVoicePlayback.h"

#include "platform/files/PrivateTemp.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QUuid>

#include <cmath>
#include <utility>

namespace talk_voice_playback {

// NaN needs its own test: comparisons with it are false, so std::clamp would hand it back
// unchanged.
double clampedFraction(double value)
{
    if (std::isnan(value))
        return 0;
    return std::clamp(value, 0.0, 1.0);
}

}  // namespace talk_voice_playback

TalkVoicePlayback& TalkVoicePlayback::shared()
{
    static TalkVoicePlayback playback(TalkMediaPlayer::qtFactory());
    return playback;
}

TalkVoicePlayback::TalkVoicePlayback(TalkMediaPlayer::Factory factory, QObject* parent)
    : QObject(parent), factory_(std::move(factory)), folder_()
{
    timer_.setInterval(pollMilliseconds);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &TalkVoicePlayback::poll);
}

TalkVoicePlayback::~TalkVoicePlayback()
{
    // The player goes before its file, so it no longer reads what is being removed.
    player_.reset();
    if (file_)
        QFile::remove(*file_);
}

void TalkVoicePlayback::toggle(const QString& id, const QString& owner, const QString& author, bool video,
                               const QString& fileExtension, Loader load, std::function<void()> finish)
{
    // The same id under another owner is a different item. Without a player the bytes are still on
    // their way, so a second press cancels the load.
    if (id_ == id && owner_ == owner) {
        if (player_)
            togglePause();
        else
            stop();
        return;
    }
    // Must come before the fields are set: it clears id_, owner_ and finish_, and raises the
    // generation_ passed on below.
    stop();
    id_ = id;
    owner_ = owner;
    author_ = author;
    video_ = video;
    finish_ = std::move(finish);
    running_ = true;
    fetching_ = std::make_shared<ZazorClient::Cancellation>();
    Q_EMIT changed();
    fetchAndPlay(generation_, std::move(load), fetching_, video, fileExtension);
}

// The arguments are taken by value because they have to outlast the caller across the co_await.
QCoro::Task<> TalkVoicePlayback::fetchAndPlay(quint64 generation, Loader load, Cancellation cancellation, bool video,
                                              QString fileExtension)
{
    // The player may be gone when the loader answers.
    const QPointer<TalkVoicePlayback> self(this);
    QByteArray bytes;
    bool loaded = true;
    try {
        bytes = co_await load(std::move(cancellation));
    } catch (const std::exception&) {
        loaded = false;
    }
    // Comes before the look at loaded, so an old item's failure cannot stop its successor. Item A
    // starts as 1, choosing B makes generation_ 2, and A's answer, still carrying 1, is dropped.
    if (!self || generation != generation_ || !running_)
        co_return;
    fetching_.reset();
    if (!loaded) {
        stop();
        co_return;
    }
    const QString prefix = QStringLiteral("talk-media-");
    const QString suffix = QLatin1Char('.') + (video ? QStringLiteral("mp4") : fileExtension);
    const QString path = folder_.isEmpty()
        ? PrivateTemp::newPath(prefix, suffix)
        : QDir(folder_).filePath(prefix + QUuid::createUuid().toString(QUuid::WithoutBraces) + suffix);
    // Recorded before the write, so that stop() also removes a partly written file.
    file_ = path;
    if (path.isEmpty() || !PrivateTemp::write(path, bytes)) {
        stop();
        co_return;
    }
    player_ = factory_(path);
    player_->setVolume(volume_);
    connect(player_.get(), &TalkMediaPlayer::frameChanged, this, &TalkVoicePlayback::changed);
    player_->play(speed_);
    playing_ = true;
    timer_.start();
    Q_EMIT changed();
}

void TalkVoicePlayback::poll()
{
    if (!player_)
        return;
    if (player_->failed()) {
        stop();
        return;
    }
    const double length = player_->duration();
    if (!std::isfinite(length) || length <= 0)
        return;
    bool moved = false;
    if (duration_ != length) {
        duration_ = length;
        moved = true;
    }
    const double fraction = talk_voice_playback::clampedFraction(player_->position() / length);
    if (progress_ != fraction) {
        progress_ = fraction;
        moved = true;
    }
    // In a 60-second item the end counts from 59.7 seconds, once the player stands still. A user's
    // pause there clears playing_ and does not finish the item.
    if (playing_ && progress_ >= 0.995 && player_->rate() == 0) {
        // Taken out first because stop() clears it, and called last so that it may start another
        // item.
        std::function<void()> finish = std::move(finish_);
        stop();
        if (finish)
            finish();
        return;
    }
    if (moved)
        Q_EMIT changed();
}

void TalkVoicePlayback::stop()
{
    // Raised before cancel(): should that resume the fetch at once, the fetch already finds itself
    // outdated.
    ++generation_;
    running_ = false;
    if (const Cancellation fetching = std::exchange(fetching_, nullptr))
        fetching->cancel();
    timer_.stop();
    if (player_) {
        player_->pause();
        player_.reset();
    }
    if (file_) {
        QFile::remove(*file_);
        file_.reset();
    }
    const bool wasLoaded = id_.has_value();
    id_.reset();
    owner_.reset();
    playing_ = false;
    progress_ = 0;
    duration_ = 0;
    finish_ = nullptr;
    if (wasLoaded)
        Q_EMIT changed();
    Q_EMIT stopped();
}

void TalkVoicePlayback::togglePause()
{
    if (!player_)
        return;
    if (playing_)
        player_->pause();
    else
        player_->play(speed_);
    playing_ = !playing_;
    Q_EMIT changed();
}

void TalkVoicePlayback::skip(const QString& id, double seconds)
{
    if (id_ != id || !player_)
        return;
    const double length = player_->duration();
    if (!std::isfinite(length) || length <= 0)
        return;
    // At 30 of 60 seconds, 15 more gives (15 + 30) / 60 = 0.75. Results outside 0 to 1 are clamped
    // by seek().
    seek(id, (seconds + length * progress_) / length);
}

void TalkVoicePlayback::seek(const QString& id, double fraction)
{
    if (id_ != id || !player_)
        return;
    const double length = player_->duration();
    if (!std::isfinite(length))
        return;
    progress_ = talk_voice_playback::clampedFraction(fraction);
    player_->seek(length * progress_);
    Q_EMIT changed();
}

void TalkVoicePlayback::setSpeed(double speed)
{
    // While paused only the number is kept; togglePause() hands it to play().
    speed_ = speed;
    if (playing_ && player_)
        player_->setRate(speed_);
    Q_EMIT changed();
}

void TalkVoicePlayback::setVolume(double volume)
{
    volume_ = volume;
    if (player_)
        player_->setVolume(volume_);
    Q_EMIT changed();
}
