#include "DozudOru/talk/bubbles/TalkQtMediaPlayer.h"

#include <QtCore/QUrl>
#include <QtMultimedia/QAudioOutput>
#include <QtMultimedia/QMediaPlayer>
#include <QtMultimedia/QVideoFrame>
#include <QtMultimedia/QVideoSink>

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
    : TalkMediaPlayer(parent),
      player_(new QMediaPlayer(this)),
      output_(new QAudioOutput(this)),
      sink_(new QVideoSink(this))
{
    player_->setAudioOutput(output_);
    player_->setVideoSink(sink_);
    connect(sink_, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) {
        frame_ = frame.toImage();
        Q_EMIT frameChanged();
    });
    player_->setSource(source);
}

TalkQtMediaPlayer::~TalkQtMediaPlayer()
{
    player_->stop();
}

void TalkQtMediaPlayer::play(double rate)
{
    player_->setPlaybackRate(rate);
    player_->play();
}

void TalkQtMediaPlayer::pause()
{
    player_->pause();
}

void TalkQtMediaPlayer::setRate(double rate)
{
    player_->setPlaybackRate(rate);
}

void TalkQtMediaPlayer::setVolume(double volume)
{
    output_->setVolume(float(volume));
}

void TalkQtMediaPlayer::seek(double seconds)
{
    player_->setPosition(qint64(seconds * 1000.0));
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
    return player_->playbackState() == QMediaPlayer::PlayingState ? player_->playbackRate() : 0.0;
}

bool TalkQtMediaPlayer::failed() const
{
    return player_->error() != QMediaPlayer::NoError || player_->mediaStatus() == QMediaPlayer::InvalidMedia;
}

QImage TalkQtMediaPlayer::frame() const
{
    return frame_;
}
