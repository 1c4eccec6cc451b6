/*
 * Stands in for a real player where code drives a TalkMediaPlayer: commands write to public fields
 * and queries read them back. Nothing advances by itself, so the position stays where seek() or
 * the test last put it.
 */
#pragma once

#include "DozudOru/talk/bubbles/TalkMediaPlayer.h"

// A media player that plays nothing: the test sets its length, position
// and whether it runs.
class FakeMediaPlayer : public TalkMediaPlayer {
public:
    explicit FakeMediaPlayer(QString file) : file(std::move(file)) {}
    // The value is a rate, so play(1.5) makes rate() return 1.5 until pause() sets it to 0.
    void play(double value) override
    {
        running = value;
        ++plays;
    }
    void pause() override { running = 0; }
    void setRate(double value) override { running = value; }
    void setVolume(double value) override { volume = value; }
    void seek(double seconds) override { at = seconds; }
    double duration() const override { return length; }
    double position() const override { return at; }
    double rate() const override { return running; }
    bool failed() const override { return broken; }
    QImage frame() const override { return picture; }

    QString file;
    double length = 0;
    double at = 0;
    double running = 0;
    double volume = 1;
    int plays = 0;
    bool broken = false;
    QImage picture;
};
