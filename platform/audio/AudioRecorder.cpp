/*
 * Measures the loudness of 16-bit samples as a root mean square, and scales it up for display on a
 * meter.
 */
#include "platform/audio/AudioRecorder.h"

#include <algorithm>
#include <cmath>

double AudioRecorder::levelOf(const QByteArray& pcm)
{
    const auto* samples = reinterpret_cast<const qint16*>(pcm.constData());
    const qsizetype count = pcm.size() / 2;
    if (count == 0)
        return 0;
    double sum = 0;
    for (qsizetype i = 0; i < count; ++i)
        sum += double(samples[i]) * samples[i];
    return std::min(1.0, std::sqrt(sum / double(count)) / 32768.0);
}

double AudioRecorder::meterLevel(const QByteArray& pcm)
{
    constexpr double gain = 12;
    // A level of 0.05 shows as 0.6; from 1/12 up the meter stays full.
    return std::min(1.0, levelOf(pcm) * gain);
}
