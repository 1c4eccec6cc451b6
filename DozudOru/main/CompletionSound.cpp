#include "DozudOru/main/CompletionSound.h"

#include "platform/media/MediaModule.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QtEndian>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace completion_sound {

int count = 0;

// Two bell-like notes a fifth apart (E6, then B6 a little later), each with
// a quick attack, an exponential fade and a touch of its octave.
struct Note {
    double frequency;
    double start;  // seconds
    double gain;
};
constexpr Note notes[] = {{1318.51, 0.0, 0.55}, {1975.53, 0.085, 0.45}};
constexpr double length = 0.42;  // seconds
constexpr double attack = 0.006;
constexpr double decay = 9.0;

double sampleAt(double t)
{
    double value = 0;
    for (const Note& note : notes) {
        const double local = t - note.start;
        if (local < 0)
            continue;
        const double envelope = std::min(1.0, local / attack) * std::exp(-decay * local);
        const double phase = 2 * std::numbers::pi * note.frequency * local;
        value += note.gain * envelope * (std::sin(phase) + 0.2 * std::sin(2 * phase));
    }
    // A short fade at the very end leaves no click.
    const double tail = (length - t) / 0.02;
    return value * std::clamp(tail, 0.0, 1.0);
}

}  // namespace completion_sound

namespace CompletionSound {

QByteArray samples()
{
    const int frames = int(completion_sound::length * sampleRate);
    QByteArray bytes(frames * 2, Qt::Uninitialized);
    auto* out = reinterpret_cast<uchar*>(bytes.data());
    for (int i = 0; i < frames; ++i) {
        const double value = std::clamp(completion_sound::sampleAt(double(i) / sampleRate), -1.0, 1.0);
        qToLittleEndian(qint16(std::lround(value * 32767 * 0.9)), out + 2 * i);
    }
    return bytes;
}

void play()
{
    ++completion_sound::count;
    if (!QCoreApplication::instance())
        return;
    MediaEngine* engine = MediaModule::engine();
    if (!engine)
        return;
    static const QByteArray chime = samples();
    engine->playSound(chime, sampleRate, volume);
}

int plays()
{
    return completion_sound::count;
}

}  // namespace CompletionSound
