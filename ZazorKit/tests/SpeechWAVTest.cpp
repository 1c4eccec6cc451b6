/*
 * Checks the encoder that puts a 44-byte WAV header before raw 16-bit mono samples at 16 kHz. One
 * test reads the header field by field at fixed offsets; the other walks the edges of the accepted
 * sizes, where a refusal is an empty optional.
 */
#include "ZazorKit/voice/SpeechWAV.h"

#include <QtCore/QtEndian>

#include <gtest/gtest.h>

namespace speech_wav_test {

// WAV numbers are little-endian whatever the host. The caller must make sure that four bytes exist
// at the offset, as the size assertion below does.
quint32 u32(const QByteArray& bytes, int at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

quint16 u16(const QByteArray& bytes, int at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

TEST(SpeechWAV, WritesTheHeaderBeforeTheSamples)
{
    const QByteArray pcm("\x34\x12", 2);
    const std::optional<QByteArray> wav = SpeechWAV::encode(pcm, 60);
    ASSERT_TRUE(wav);
    ASSERT_EQ(wav->size(), 46);
    EXPECT_EQ(wav->mid(0, 4), "RIFF");
    // The RIFF size leaves out its own tag and size field: 46 - 8 = 38.
    EXPECT_EQ(u32(*wav, 4), 38u);
    EXPECT_EQ(wav->mid(8, 4), "WAVE");
    EXPECT_EQ(wav->mid(12, 4), "fmt ");
    EXPECT_EQ(u32(*wav, 16), 16u);
    EXPECT_EQ(u16(*wav, 20), 1);
    EXPECT_EQ(u16(*wav, 22), 1);
    EXPECT_EQ(u32(*wav, 24), 16000u);
    // Bytes per second: 16000 samples of 2 bytes each.
    EXPECT_EQ(u32(*wav, 28), 32000u);
    EXPECT_EQ(u16(*wav, 32), 2);
    EXPECT_EQ(u16(*wav, 34), 16);
    EXPECT_EQ(wav->mid(36, 4), "data");
    EXPECT_EQ(u32(*wav, 40), 2u);
    EXPECT_EQ(wav->mid(44), pcm);
}

TEST(SpeechWAV, RefusesUnusableInputAndTakesOverTheLimit)
{
    struct Case {
        qsizetype bytes;
        int limit;
        bool encodes;
    };
    // One second takes 32000 bytes, so a limit of 1 accepts 32000 and refuses 32002. A limit of 90
    // still stops at 1920000 bytes, which is 60 seconds. An odd count would split a sample and is
    // refused.
    const Case cases[] = {
        {2, 0, false},         {2, -1, false},        {0, 60, false},        {3, 60, false},
        {32000, 1, true},      {32002, 1, false},     {1920000, 90, true},   {1920002, 90, false},
        {1920000, 60, true},   {1920002, 60, false},
    };
    for (const Case& row : cases) {
        const std::optional<QByteArray> wav = SpeechWAV::encode(QByteArray(row.bytes, '\0'), row.limit);
        EXPECT_EQ(wav.has_value(), row.encodes) << row.bytes << " bytes, limit " << row.limit;
        if (wav) {
            EXPECT_EQ(wav->size(), row.bytes + 44);
        }
    }
}

}  // namespace speech_wav_test
