#pragma once

#include "platform/media/MediaEngine.h"

#include <QtCore/QObject>

#include <memory>

// A media player over the media module's player: calls go to the engine,
// its events come out as signals. Without the module (or with no engine
// given) every source cannot be played: the player reports it invalid and
// failed once it is set, and plays nothing.
class MediaPlayer : public QObject, private MediaEngine::Player::Events {
    Q_OBJECT
public:
    using Status = MediaEngine::Player::Status;
    using Options = MediaEngine::Player::Options;

    // Through the module's engine.
    explicit MediaPlayer(Options options = {}, QObject* parent = nullptr);
    // Through `engine`; none stands for a machine without the module.
    MediaPlayer(MediaEngine* engine, Options options, QObject* parent = nullptr);
    // The engine goes first, while its events still have somewhere to go.
    ~MediaPlayer() override;

    void setSource(const QUrl& source);
    void play();
    void pause();
    void stop();
    // Pauses a playing player, plays any other.
    void toggle();
    void setRate(double rate);
    double rate() const;
    void setVolume(double volume);
    void seek(qint64 milliseconds);
    qint64 duration() const;
    qint64 position() const;
    bool playing() const;
    Status status() const;
    bool failed() const;

Q_SIGNALS:
    void frameChanged(const QImage& frame, qint64 startMicroseconds);
    void statusChanged(MediaPlayer::Status status);
    void playingChanged(bool playing);
    void durationChanged(qint64 milliseconds);
    void positionChanged(qint64 milliseconds);
    void errorOccurred();
    // Once a source: it cannot be played (an error, or media it cannot read).
    void cannotPlay();

private:
    void playerFrame(const QImage& frame, qint64 startMicroseconds) override;
    void playerStatusChanged(Status status) override;
    void playerPlayingChanged(bool playing) override;
    void playerDurationChanged(qint64 milliseconds) override;
    void playerPositionChanged(qint64 milliseconds) override;
    void playerFailed() override;
    void tellCannotPlay();

    std::unique_ptr<MediaEngine::Player> engine_;
    // Without an engine: a source was set and reported unplayable.
    bool unplayable_ = false;
    // cannotPlay() was told for the current source.
    bool toldCannotPlay_ = false;
};
