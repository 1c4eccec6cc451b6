/*
 * Adapts the media module's player to the TalkMediaPlayer interface: calls are passed on, with
 * seconds on this side and milliseconds on the other. The latest picture is kept in frame_, so
 * views can fetch it whenever they draw.
 */
#include "DozudOru/talk/bubbles/TalkQtMediaPlayer.h"

#include "platform/media/MediaPlayer.h"

#include <QtCore/QUrl>

TalkMediaPlayer::Factory TalkMediaPlayer::qtFactory()
{
    return [](const QString& file) -> std::unique_ptr<TalkMediaPlayer> {
        return std::make_unique<TalkQtMediaPlayer>(file);
    };
}

TalkQtMediaPlayer::TalkQtMediaPlayer(const QString& file, QObject* parent)
    : TalkQtMediaPlayer(QUrl::fromLocalFile(file), parent)
{
}

TalkQtMediaPlayer::TalkQtMediaPlayer(const QUrl& source, QObject* parent)
    : TalkMediaPlayer(parent), player_(new MediaPlayer(MediaPlayer::Options{}, this))
{
    // Connected before the source is set, so that no early frame is missed.
    connect(player_, &MediaPlayer::frameChanged, this, [this](const QImage& frame) {
        frame_ = frame;
        Q_EMIT frameChanged();
    });
    player_->setSource(source);
}

TalkQtMediaPlayer::~TalkQtMediaPlayer()
{
    // Stops playback while frame_ still exists; the player itself is a child and is deleted later,
    // by the QObject base.
    player_->stop();
}

void TalkQtMediaPlayer::play(double rate)
{
    player_->setRate(rate);
    player_->play();
}

void TalkQtMediaPlayer::pause()
{
    player_->pause();
}

void TalkQtMediaPlayer::setRate(double rate)
{
    player_->setRate(rate);
}

void TalkQtMediaPlayer::setVolume(double volume)
{
    player_->setVolume(volume);
}

void TalkQtMediaPlayer::seek(double seconds)
{
    // 1.5 seconds become 1500; fractions of a millisecond are cut off.
    player_->seek(qint64(seconds * 1000.0));
}

double TalkQtMediaPlayer::duration() const
{
    return double(player_->duration()) / 1000.0;
}

double TalkQtMediaPlayer::position() const
{
    return double(player_->position()) / 1000.0;
}

double TalkQtMediaPlayer::rate() const
{
    // Reports 0 whenever nothing is playing, whatever speed is set.
    return player_->playing() ? player_->rate() : 0.0;
}

bool TalkQtMediaPlayer::failed() const
{
    return player_->failed();
}

QImage TalkQtMediaPlayer::frame() const
{
    return frame_;
}
