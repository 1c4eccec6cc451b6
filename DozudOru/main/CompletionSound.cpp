#include "DozudOru/main/CompletionSound.h"

#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtCore/QtEndian>
#include <QtMultimedia/QAudioDevice>
#include <QtMultimedia/QAudioFormat>
#include <QtMultimedia/QAudioSink>
#include <QtMultimedia/QMediaDevices>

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

// The output and its samples, made once an audio output exists; both
// belong to the application object, so they go with it.
struct Player {
    QPointer<QBuffer> buffer;
    QPointer<QAudioSink> sink;
};

Player* player()
{
    static Player kept;
    if (kept.sink && kept.buffer)
        return &kept;
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return nullptr;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return nullptr;
    QAudioFormat format;
    format.setSampleRate(CompletionSound::sampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format))
        return nullptr;
    auto* buffer = new QBuffer(application);
    buffer->setData(CompletionSound::samples());
    buffer->open(QIODevice::ReadOnly);
    auto* sink = new QAudioSink(device, format, application);
    sink->setVolume(CompletionSound::volume);
    kept = {buffer, sink};
    return &kept;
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
    completion_sound::Player* player = completion_sound::player();
    if (!player)
        return;
    player->sink->stop();
    player->buffer->seek(0);
    player->sink->start(player->buffer);
}

int plays()
{
    return completion_sound::count;
}

}  // namespace CompletionSound
