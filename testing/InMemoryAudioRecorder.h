#pragma once

#include "platform/audio/AudioRecorder.h"

// An audio recorder for tests: the test feeds the samples a microphone would
// give, and decides whether an input exists.
class InMemoryAudioRecorder final : public AudioRecorder {
    Q_OBJECT
public:
    using AudioRecorder::AudioRecorder;

    bool hasInput = true;

    bool start(int limitSeconds) override;
    QByteArray stop() override;
    bool isRecording() const override { return recording_; }

    // Appends samples to the running take, cut at its limit, and reports
    // their level, as a device would.
    void feed(const QByteArray& pcm);

private:
    bool recording_ = false;
    qint64 limitBytes_ = 0;
    QByteArray samples_;
};
