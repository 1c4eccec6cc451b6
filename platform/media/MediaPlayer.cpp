/*
 * Forwards playback calls to the module's player when there is one and turns that player's
 * callbacks into signals. A player without an engine answers with fixed defaults: rate 1.0, zero
 * duration and position, not playing. Setting a source re-arms the one-time cannotPlay() report,
 * which an invalid status and a failure both lead to.
 */
#include "platform/media/MediaPlayer.h"

#include "platform/media/MediaModule.h"

MediaPlayer::MediaPlayer(Options options, QObject* parent) : MediaPlayer(MediaModule::engine(), options, parent) {}

MediaPlayer::MediaPlayer(MediaEngine* engine, Options options, QObject* parent) : QObject(parent)
{
    if (engine)
        engine_ = engine->makePlayer(options, *this);
}

MediaPlayer::~MediaPlayer()
{
    if (engine_)
        engine_->stop();
    // Destroyed here and not with the members, since the engine's player holds a reference to this
    // object and calls its overrides.
    engine_.reset();
}

void MediaPlayer::setSource(const QUrl& source)
{
    // Cleared before the engine sees the source, so that a failure reported from inside
    // setSource() counts for the new one.
    toldCannotPlay_ = false;
    if (engine_) {
        engine_->setSource(source);
        return;
    }
    // Told after the caller connected, as a real player tells its loading.
    unplayable_ = true;
    // unplayable_ is already set, so status() and failed() answer at once while the signals wait
    // for the event loop. With `this` as the context, the call is dropped if the player is
    // destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            Q_EMIT statusChanged(Status::invalid);
            Q_EMIT errorOccurred();
            tellCannotPlay();
        },
        Qt::QueuedConnection);
}

void MediaPlayer::play()
{
    if (engine_)
        engine_->play();
}

void MediaPlayer::pause()
{
    if (engine_)
        engine_->pause();
}

void MediaPlayer::stop()
{
    if (engine_)
        engine_->stop();
}

void MediaPlayer::toggle()
{
    if (playing())
        pause();
    else
        play();
}

void MediaPlayer::setRate(double rate)
{
    if (engine_)
        engine_->setRate(rate);
}

double MediaPlayer::rate() const
{
    return engine_ ? engine_->rate() : 1.0;
}

void MediaPlayer::setVolume(double volume)
{
    if (engine_)
        engine_->setVolume(volume);
}

void MediaPlayer::seek(qint64 milliseconds)
{
    if (engine_)
        engine_->seek(milliseconds);
}

qint64 MediaPlayer::duration() const
{
    return engine_ ? engine_->duration() : 0;
}

qint64 MediaPlayer::position() const
{
    return engine_ ? engine_->position() : 0;
}

bool MediaPlayer::playing() const
{
    return engine_ && engine_->playing();
}

MediaPlayer::Status MediaPlayer::status() const
{
    if (engine_)
        return engine_->status();
    return unplayable_ ? Status::invalid : Status::noMedia;
}

bool MediaPlayer::failed() const
{
    return engine_ ? engine_->failed() : unplayable_;
}

void MediaPlayer::playerFrame(const QImage& frame, qint64 startMicroseconds)
{
    Q_EMIT frameChanged(frame, startMicroseconds);
}

void MediaPlayer::playerStatusChanged(Status status)
{
    Q_EMIT statusChanged(status);
    if (status == Status::invalid)
        tellCannotPlay();
}

void MediaPlayer::playerPlayingChanged(bool playing)
{
    Q_EMIT playingChanged(playing);
}

void MediaPlayer::playerDurationChanged(qint64 milliseconds)
{
    Q_EMIT durationChanged(milliseconds);
}

void MediaPlayer::playerPositionChanged(qint64 milliseconds)
{
    Q_EMIT positionChanged(milliseconds);
}

void MediaPlayer::playerFailed()
{
    Q_EMIT errorOccurred();
    tellCannotPlay();
}

void MediaPlayer::tellCannotPlay()
{
    // One source may bring both an invalid status and a failure; the first tells, the second stops
    // here.
    if (toldCannotPlay_)
        return;
    toldCannotPlay_ = true;
    Q_EMIT cannotPlay();
}
