/*
 * Measures the chime as raw 16-bit samples and checks that playing is counted, with no need to
 * hear anything.
 */
#include "DozudOru/main/CompletionSound.h"

#include <QtCore/QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace completion_sound_test {

TEST(CompletionSound, TheChimeIsShortAudibleAndEndsInSilence)
{
    const QByteArray samples = CompletionSound::samples();
    // A frame is one sample of two bytes, so the bounds below mean longer than a quarter of a
    // second and shorter than one.
    const qsizetype frames = samples.size() / 2;
    EXPECT_GT(frames, CompletionSound::sampleRate / 4);
    EXPECT_LT(frames, CompletionSound::sampleRate);
    auto at = [&](qsizetype i) { return qFromLittleEndian<qint16>(samples.constData() + 2 * i); };
    int loudest = 0;
    for (qsizetype i = 0; i < frames; ++i)
        loudest = std::max(loudest, std::abs(int(at(i))));
    // The peak stays below 32767, the 16-bit limit, so it does not clip.
    EXPECT_GT(loudest, 8000);
    EXPECT_LT(loudest, 32767);
    // No click at either end.
    EXPECT_EQ(at(0), 0);
    EXPECT_LT(std::abs(int(at(frames - 1))), 64);
}

TEST(CompletionSound, PlayingWithoutAnOutputIsQuiet)
{
    // Only the difference is checked, as earlier plays may have counted already.
    const int before = CompletionSound::plays();
    CompletionSound::play();
    CompletionSound::play();
    EXPECT_EQ(CompletionSound::plays(), before + 2);
}

}  // namespace completion_sound_test
