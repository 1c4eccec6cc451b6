/*
 * Checks the samples' size, then writes the header fields in file order and appends the samples
 * unchanged.
 */
#include "ZazorKit/voice/SpeechWAV.h"

#include <QtCore/QtEndian>

#include <algorithm>

namespace speech_wav {

void append32(QByteArray& bytes, quint32 value)
{
    char raw[4];
    qToLittleEndian(value, raw);
    bytes.append(raw, 4);
}

void append16(QByteArray& bytes, quint16 value)
{
    char raw[2];
    qToLittleEndian(value, raw);
    bytes.append(raw, 2);
}

}  // namespace speech_wav

namespace SpeechWAV {

std::optional<QByteArray> encode(const QByteArray& pcm, int limitSeconds)
{
    // Each sample takes two bytes, so an odd count would end in half a sample. A limit of 10
    // allows 320000 bytes; a limit of 90 is held to 60 seconds, or 1920000.
    if (limitSeconds < 1 || pcm.isEmpty() || pcm.size() % 2 != 0 ||
        pcm.size() > qsizetype(std::min(limitSeconds, maxSeconds)) * bytesPerSecond)
        return std::nullopt;
    const auto length = quint32(pcm.size());
    QByteArray image;
    image.reserve(44 + pcm.size());
    image.append("RIFF", 4);
    // The RIFF size leaves out its own 8 bytes: 44 - 8 = 36, plus the samples.
    speech_wav::append32(image, length + 36);
    image.append("WAVE", 4);
    image.append("fmt ", 4);
    speech_wav::append32(image, 16);
    speech_wav::append16(image, 1);
    speech_wav::append16(image, 1);
    speech_wav::append32(image, sampleRate);
    speech_wav::append32(image, bytesPerSecond);
    speech_wav::append16(image, 2);
    speech_wav::append16(image, 16);
    image.append("data", 4);
    speech_wav::append32(image, length);
    image.append(pcm);
    return image;
}

}  // namespace SpeechWAV
