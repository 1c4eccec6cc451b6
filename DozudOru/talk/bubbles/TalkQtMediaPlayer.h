#pragma once

#include "DozudOru/talk/bubbles/TalkMediaPlayer.h"

class QAudioOutput;
class QUrl;
class QMediaPlayer;
class QVideoSink;

// The shared player's file played through Qt Multimedia: sound through the
// default output, pictures of a video into a sink the views draw from.
class TalkQtMediaPlayer : public TalkMediaPlayer {
    Q_OBJECT
public:
    explicit TalkQtMediaPlayer(const QString& file, QObject* parent = nullptr);
    // Any address Qt Multimedia plays (a file, or https for streamed media).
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
    QMediaPlayer* player_;
    QAudioOutput* output_;
    QVideoSink* sink_;
    QImage frame_;
};
