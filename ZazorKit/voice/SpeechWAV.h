#pragma once

#include <QtCore/QByteArray>

#include <optional>

// The RIFF/WAVE image of a take: signed 16-bit little-endian mono samples at
// 16 kHz behind a 44-byte header, and the length limit of a take.
namespace SpeechWAV {

inline constexpr int sampleRate = 16000;
inline constexpr int maxSeconds = 60;
inline constexpr int bytesPerSecond = sampleRate * 2;

// Absent for a limit below one second, no samples, an odd byte count, or
// more than min(limitSeconds, maxSeconds) seconds of audio.
std::optional<QByteArray> encode(const QByteArray& pcm, int limitSeconds);

}  // namespace SpeechWAV
