/*
 * Wraps a QMediaPlayer so that its signals reach the caller as Events, with Qt's states narrowed
 * to the engine's own. The constructor attaches sound and picture outputs only when asked for,
 * then binds the signals to context_, which lets the destructor cut them all at once. The calls
 * pass straight to the player, and what they bring about is told through the events.
 */
#include "platform/media/plugin/QtMediaPlayer.h"

#include <QtMultimedia/QVideoFrame>

namespace qt_media_player {

MediaEngine::Player::Status statusOf(QMediaPlayer::MediaStatus status)
{
    using Status = MediaEngine::Player::Status;
    switch (status) {
    case QMediaPlayer::NoMedia:
        return Status::noMedia;
    case QMediaPlayer::LoadingMedia:
        return Status::loading;
    case QMediaPlayer::LoadedMedia:
        return Status::loaded;
    // A player that ran dry and one that is filling up look the same to the caller.
    case QMediaPlayer::StalledMedia:
    case QMediaPlayer::BufferingMedia:
        return Status::buffering;
    case QMediaPlayer::BufferedMedia:
        return Status::buffered;
    case QMediaPlayer::EndOfMedia:
        return Status::ended;
    case QMediaPlayer::InvalidMedia:
        return Status::invalid;
    }
    // Reached only by a value outside the listed ones. With no default in the switch, a compiler
    // can warn when Qt adds a status.
    return Status::invalid;
}

}  // namespace qt_media_player

QtMediaPlayer::QtMediaPlayer(const Options& options, Events& events) : events_(events)
{
    if (options.sound) {
        output_ = std::make_unique<QAudioOutput>();
        player_.setAudioOutput(output_.get());
    }
    if (options.pictures) {
        sink_ = std::make_unique<QVideoSink>();
        player_.setVideoSink(sink_.get());
        // An empty frame (a stop clears the picture) is told as a null image.
        QObject::connect(sink_.get(), &QVideoSink::videoFrameChanged, &context_, [this](const QVideoFrame& frame) {
            // Qt gives a frame's start time in microseconds, while the positions told below are in
            // milliseconds: a picture at two seconds comes with 2000000, the position there is
            // 2000. With no frame the time is -1.
            events_.playerFrame(frame.toImage(), frame.isValid() ? frame.startTime() : -1);
        });
    }
    QObject::connect(&player_, &QMediaPlayer::mediaStatusChanged, &context_, [this](QMediaPlayer::MediaStatus status) {
        events_.playerStatusChanged(qt_media_player::statusOf(status));
    });
    QObject::connect(&player_, &QMediaPlayer::playbackStateChanged, &context_, [this](QMediaPlayer::PlaybackState state) {
        // Paused and stopped are both told as not playing; the status tells an ended file apart.
        events_.playerPlayingChanged(state == QMediaPlayer::PlayingState);
    });
    QObject::connect(&player_, &QMediaPlayer::durationChanged, &context_,
                     [this](qint64 milliseconds) { events_.playerDurationChanged(milliseconds); });
    QObject::connect(&player_, &QMediaPlayer::positionChanged, &context_,
                     [this](qint64 milliseconds) { events_.playerPositionChanged(milliseconds); });
    QObject::connect(&player_, &QMediaPlayer::errorOccurred, &context_, [this] { events_.playerFailed(); });
}

QtMediaPlayer::~QtMediaPlayer()
{
    // Nothing is told once the player goes.
    QObject::disconnect(&player_, nullptr, &context_, nullptr);
    if (sink_)
        QObject::disconnect(sink_.get(), nullptr, &context_, nullptr);
    // Stopping changes the state and can clear the picture, so it comes after the signals are cut;
    // otherwise the events would be called from inside this destructor.
    player_.stop();
    // The sink and the output are declared after the player and so destroyed before it; it has to
    // let go of them first.
    player_.setVideoSink(nullptr);
    player_.setAudioOutput(nullptr);
}

void QtMediaPlayer::setSource(const QUrl& source)
{
    player_.setSource(source);
}

void QtMediaPlayer::play()
{
    player_.play();
}

void QtMediaPlayer::pause()
{
    player_.pause();
}

void QtMediaPlayer::stop()
{
    player_.stop();
}

void QtMediaPlayer::setRate(double rate)
{
    player_.setPlaybackRate(rate);
}

double QtMediaPlayer::rate() const
{
    return player_.playbackRate();
}

void QtMediaPlayer::setVolume(double volume)
{
    // A player made without sound has no output, and the volume is dropped.
    if (output_)
        output_->setVolume(float(volume));
}

void QtMediaPlayer::seek(qint64 milliseconds)
{
    player_.setPosition(milliseconds);
}

qint64 QtMediaPlayer::duration() const
{
    return player_.duration();
}

qint64 QtMediaPlayer::position() const
{
    return player_.position();
}

bool QtMediaPlayer::playing() const
{
    return player_.playbackState() == QMediaPlayer::PlayingState;
}

MediaEngine::Player::Status QtMediaPlayer::status() const
{
    return qt_media_player::statusOf(player_.mediaStatus());
}

bool QtMediaPlayer::failed() const
{
    // The media status is looked at too, so a source that can't be played counts as failed even
    // where no error is set.
    return player_.error() != QMediaPlayer::NoError || player_.mediaStatus() == QMediaPlayer::InvalidMedia;
}
