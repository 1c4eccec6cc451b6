#pragma once

#include "platform/audio/AudioFormat.h"

#include <QtCore/QByteArray>

#include <vector>

// Turns raw audio of any rate, channel count and sample format
// (unsigned 8-bit, signed 16- and 32-bit, float) into speech samples:
// signed 16-bit little-endian, one channel, 16,000 per second.
//
// The channels are averaged, then the rate is changed by a rational
// polyphase filter (up by L, down by M, L/M = 16000/rate in lowest terms)
// whose prototype is a Kaiser-windowed sinc: symmetric, so linear in phase,
// passing up to 7 kHz and stopping 80 dB down from 8 kHz (or from the
// input's own Nyquist frequency when that is lower). Its delay is taken
// out, so output sample n stands for input time n / 16000 s. It is fed
// whole frames chunk by chunk and gives what is ready; finish() gives the
// rest. Not thread-safe; one per take.
class SpeechAudioConverter {
public:
    static constexpr int outputRate = 16000;

    explicit SpeechAudioConverter(const AudioFormat& from);

    // False for a format without a rate, channels or a known sample type.
    bool isValid() const { return valid_; }

    // Takes whole frames of the input format; returns the samples ready now.
    QByteArray push(const QByteArray& frames);
    // Ends the input and returns the rest: the output is then
    // ceil(input frames × 16000 / rate) samples long.
    QByteArray finish();

private:
    void appendMono(const QByteArray& frames);
    QByteArray produce(qint64 availableInput);

    bool valid_ = false;
    AudioFormat from_;
    int up_ = 1;
    int down_ = 1;
    int tapsPerPhase_ = 1;
    qint64 delay_ = 0;
    // Phase-major coefficients: phase p's taps are taps_[p * tapsPerPhase_ ...].
    std::vector<float> taps_;
    // Mono input from sample `base_` on (earlier ones are no longer needed).
    std::vector<float> input_;
    qint64 base_ = 0;
    qint64 inputFrames_ = 0;
    // The next output sample.
    qint64 produced_ = 0;
    bool finished_ = false;
};
