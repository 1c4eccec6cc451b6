/*
 * Computes each sample as three sines at 180, 360 and 720 Hz, scaled by a 3 Hz envelope that moves
 * between 0 and 1.
 */
#include "testing/SpeechSamples.h"

#include <QtCore/QtEndian>

#include <cmath>

QByteArray SpeechSamples::voiceLike(double seconds)
{
    constexpr int rate = 16000;
    // Half a second gives 8000 samples, so 16000 bytes.
    const int count = int(seconds * rate);
    QByteArray pcm(count * 2, Qt::Uninitialized);
    for (int i = 0; i < count; ++i) {
        const double t = double(i) / rate;
        const double voice =
            std::sin(2 * M_PI * 180 * t) + 0.5 * std::sin(2 * M_PI * 360 * t) + 0.25 * std::sin(2 * M_PI * 720 * t);
        const double syllables = 0.5 + 0.5 * std::sin(2 * M_PI * 3 * t);
        // The sines add up to at most 1.75, so a sample stays within 6000 * 1.75 = 10500 and fits
        // 16 bits.
        qToLittleEndian<qint16>(qint16(6000 * voice * syllables), pcm.data() + 2 * i);
    }
    return pcm;
}
