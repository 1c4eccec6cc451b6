#pragma once

#include "DozudOru/talk/bubbles/TalkMediaPlayer.h"

class MediaPlayer;
class QUrl;

// The shared player's file played through the media module: sound through
// the default output, the pictures of a video kept for the views to draw.
// Without the module the file cannot be played: the player says it failed.
class TalkQtMediaPlayer : public TalkMediaPlayer {
    Q_OBJECT
public:
    explicit TalkQtMediaPlayer(const QString& file, QObject* parent = nullptr);
    // Any address the media module plays (a file, or https for streamed media).
    explicit TalkQtMediaPlayer(const QUrl& source, QObject* parent = nullptr);
    ~TalkQtMediaPlayer() override;

    void play(double rate) override;
    void pause() override;
    void setRate(double rate) override;
    void setVolume(double volume) override;
    void seek(double seconds) override;
    double duration() const override;
    double position() const override;
    double rate() const override;
    bool failed() const override;
    QImage frame() const override;

private:
    MediaPlayer* player_;
    QImage frame_;
};
