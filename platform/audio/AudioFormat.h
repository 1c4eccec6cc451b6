#pragma once

#include <QtCore/QtGlobal>

// The shape of raw audio: samples per second, interleaved channels and the
// sample type. Signed types are little-endian; floats are 32-bit in -1..1.
struct AudioFormat {
    enum class Sample { unknown, uint8, int16, int32, float32 };

    int sampleRate = 0;
    int channels = 0;
    Sample sample = Sample::unknown;

    // 0 for an unknown sample type.
    int bytesPerSample() const
    {
        switch (sample) {
        case Sample::uint8:
            return 1;
        case Sample::int16:
            return 2;
        case Sample::int32:
        case Sample::float32:
            return 4;
        case Sample::unknown:
            break;
        }
        return 0;
    }
    int bytesPerFrame() const { return bytesPerSample() * channels; }

    bool operator==(const AudioFormat&) const = default;
};
