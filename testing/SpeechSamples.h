#pragma once

#include <QtCore/QByteArray>

// Seconds of a voice-like signal for speech tests and benchmarks: a pitch
// with its overtones, swelling and fading three times a second like
// syllables; 16-bit little-endian mono samples at 16 kHz, no header.
namespace SpeechSamples {

QByteArray voiceLike(double seconds);

}  // namespace SpeechSamples
