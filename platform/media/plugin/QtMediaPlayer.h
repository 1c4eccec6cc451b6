#pragma once

#include "platform/media/MediaEngine.h"

#include <QtMultimedia/QAudioOutput>
#include <QtMultimedia/QMediaPlayer>
#include <QtMultimedia/QVideoSink>

#include <memory>

// A player through Qt Multimedia: sound through the default output when
// asked, each picture of a video converted to an image when asked.
class QtMediaPlayer final : public MediaEngine::Player {
public:
    QtMediaPlayer(const Options& options, Events& events);
    ~QtMediaPlayer() override;

    void setSource(const QUrl& source) override;
    void play() override;
    void pause() override;
    void stop() override;
    void setRate(double rate) override;
    double rate() const override;
    void setVolume(double volume) override;
    void seek(qint64 milliseconds) override;
    qint64 duration() const override;
    qint64 position() const override;
    bool playing() const override;
    Status status() const override;
    bool failed() const override;

private:
    Events& events_;
    // What the player's signals are bound to (cut when the player goes).
    QObject context_;
    QMediaPlayer player_;
    std::unique_ptr<QAudioOutput> output_;
    std::unique_ptr<QVideoSink> sink_;
};
