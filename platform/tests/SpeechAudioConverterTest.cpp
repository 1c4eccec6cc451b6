/*
 * Checks that SpeechAudioConverter turns PCM of several formats into one channel of 16-bit samples
 * at 16 kHz and keeps length, phase and level. The sine helper makes the input bytes, convert runs
 * them through one converter with push and then finish, and samplesOf turns the result back into
 * fractions. The input and the expected wave are both computed from the sample index over the
 * rate, so they can be compared point by point.
 */
#include "platform/audio/SpeechAudioConverter.h"

#include <QtCore/QtEndian>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>

namespace {

AudioFormat formatOf(AudioFormat::Sample sample, int rate, int channels)
{
    return {rate, channels, sample};
}

// `seconds` of a sine of `hz` at `amplitude` (0…1), the same on every channel.
QByteArray sine(const AudioFormat& format, double hz, double amplitude, double seconds)
{
    QByteArray out;
    const int frames = int(std::lround(seconds * format.sampleRate));
    for (int i = 0; i < frames; ++i) {
        const double value = amplitude * std::sin(2 * std::numbers::pi * hz * i / format.sampleRate);
        for (int c = 0; c < format.channels; ++c) {
            char bytes[4];
            switch (format.sample) {
            case AudioFormat::Sample::uint8:
                // Unsigned 8-bit audio has its zero at 128: a value of 0.5 becomes 191.5 and
                // rounds to 192.
                out.append(char(quint8(std::lround(128 + value * 127))));
                break;
            case AudioFormat::Sample::int16:
                qToLittleEndian<qint16>(qint16(std::lround(value * 32767)), bytes);
                out.append(bytes, 2);
                break;
            case AudioFormat::Sample::int32:
                // The scale is a double because a float would round 2147483647 up to 2147483648,
                // which at full amplitude is past the range of qint32.
                qToLittleEndian<qint32>(qint32(std::lround(value * 2147483647.0)), bytes);
                out.append(bytes, 4);
                break;
            default: {
                const float f = float(value);
                std::memcpy(bytes, &f, 4);
                out.append(bytes, 4);
            }
            }
        }
    }
    return out;
}

QList<double> samplesOf(const QByteArray& pcm)
{
    QList<double> samples;
    // Both bytes of a sample must lie inside the data, so an odd last byte is dropped: 5 bytes
    // give two samples.
    for (qsizetype i = 0; i + 1 < pcm.size(); i += 2)
        samples.append(qFromLittleEndian<qint16>(pcm.constData() + i) / 32768.0);
    return samples;
}

// Feeds the input in uneven whole-frame chunks and gives all the output.
QByteArray convert(const AudioFormat& format, const QByteArray& input)
{
    SpeechAudioConverter converter(format);
    EXPECT_TRUE(converter.isValid());
    QByteArray out;
    const int frame = format.bytesPerFrame();
    qsizetype at = 0;
    int step = 0;
    while (at < input.size()) {
        // The sizes run through 97, 428, 759, 1090 and 1421 frames and start again, so the
        // converter has to carry its state across borders that fall anywhere in the wave. The last
        // chunk is cut to what is left.
        const qsizetype size = std::min<qsizetype>(input.size() - at, frame * (97 + 331 * (step++ % 5)));
        out += converter.push(input.mid(at, size));
        at += size;
    }
    return out + converter.finish();
}

// Every input format and rate gives the reference sine at 16 kHz, in
// phase (the filter's delay is taken out), with the length the rate gives.
TEST(SpeechAudioConverterTest, matchesAReferenceSineAtSixteenKilohertz)
{
    struct Case {
        AudioFormat::Sample sample;
        int rate;
        int channels;
        // The 8-bit input gets a wider limit: one of its steps is 1/128, about 0.008, while 2e-3
        // is about 65 steps of the 16-bit output.
        double tolerance;
    };
    const QList<Case> cases{
        {AudioFormat::Sample::float32, 48000, 2, 2e-3},  {AudioFormat::Sample::int16, 44100, 1, 2e-3},
        {AudioFormat::Sample::int32, 96000, 2, 2e-3},  {AudioFormat::Sample::int16, 22050, 1, 2e-3},
        {AudioFormat::Sample::int16, 16000, 1, 2e-3},  {AudioFormat::Sample::float32, 8000, 1, 2e-3},
        {AudioFormat::Sample::uint8, 32000, 1, 1.5e-2},
    };
    const double hz = 1000;
    for (const Case& c : cases) {
        const AudioFormat format = formatOf(c.sample, c.rate, c.channels);
        const QList<double> out = samplesOf(convert(format, sine(format, hz, 0.5, 1.0)));
        SCOPED_TRACE(c.rate);
        EXPECT_EQ(out.size(), 16000);
        double worst = 0;
        // The edges, where the sine starts and stops abruptly, are left out.
        for (int n = 400; n < out.size() - 400; ++n)
            worst = std::max(worst, std::abs(out.at(n) - 0.5 * std::sin(2 * std::numbers::pi * hz * n / 16000.0)));
        EXPECT_LT(worst, c.tolerance);
    }
}

TEST(SpeechAudioConverterTest, stopsWhatLiesAboveTheNewNyquistFrequency)
{
    const AudioFormat format = formatOf(AudioFormat::Sample::float32, 48000, 1);
    // Without a filter these would fold back into the output: 8500 Hz would show up at 7500 Hz,
    // and both 12000 and 20000 Hz at 4000 Hz.
    for (const double hz : {8500.0, 12000.0, 20000.0}) {
        const QList<double> out = samplesOf(convert(format, sine(format, hz, 0.9, 0.5)));
        double energy = 0;
        for (int n = 400; n < out.size() - 400; ++n)
            energy += out.at(n) * out.at(n);
        // Half a second gives 8000 samples; 400 are skipped at each end, so the mean is over 7200.
        const double rms = std::sqrt(energy / double(out.size() - 800));
        // 60 dB below the input's 0.9 / √2, within 16-bit rounding.
        EXPECT_LT(rms, 0.9 / std::sqrt(2.0) * 1e-3) << hz;
    }
    // What speech needs passes at full strength.
    const QList<double> voice = samplesOf(convert(format, sine(format, 3000, 0.5, 0.5)));
    double energy = 0;
    for (int n = 400; n < voice.size() - 400; ++n)
        energy += voice.at(n) * voice.at(n);
    EXPECT_NEAR(std::sqrt(energy / double(voice.size() - 800)), 0.5 / std::sqrt(2.0), 1e-3);
}

TEST(SpeechAudioConverterTest, averagesChannelsAndRefusesUnknownFormats)
{
    // Left +0.5, right −0.5: silence.
    AudioFormat format = formatOf(AudioFormat::Sample::float32, 16000, 2);
    QByteArray frames;
    for (int i = 0; i < 1600; ++i) {
        const float pair[2] = {0.5f, -0.5f};
        frames.append(reinterpret_cast<const char*>(pair), sizeof pair);
    }
    const QList<double> out = samplesOf(convert(format, frames));
    // 1600 pairs give 1600 samples, not 3200, as the output has one channel. Taking just one side
    // would give 0.5 or −0.5 below instead of silence.
    EXPECT_EQ(out.size(), 1600);
    EXPECT_TRUE(std::all_of(out.cbegin(), out.cend(), [](double s) { return std::abs(s) < 1e-4; }));

    // An unusable format shows in isValid and not as an exception from the constructor.
    EXPECT_FALSE(SpeechAudioConverter(formatOf(AudioFormat::Sample::unknown, 16000, 1)).isValid());
    EXPECT_FALSE(SpeechAudioConverter(formatOf(AudioFormat::Sample::int16, 0, 1)).isValid());
    EXPECT_FALSE(SpeechAudioConverter(formatOf(AudioFormat::Sample::int16, 16000, 0)).isValid());
    SpeechAudioConverter empty(formatOf(AudioFormat::Sample::int16, 48000, 1));
    EXPECT_TRUE(empty.finish().isEmpty());
}

}  // namespace
