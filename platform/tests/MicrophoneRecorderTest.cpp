/*
 * Drives MicrophoneRecorder from memory instead of a sound card: ChunkFeed holds the bytes, and
 * startFrom() makes the recorder read them. A test builds PCM, starts the recorder, pushes the
 * bytes through feedInChunks() in awkward sizes and checks what stop() returns. Starting must come
 * before feeding, since the recorder takes its data while readyRead is emitted.
 */
#include "platform/audio/MicrophoneRecorder.h"

#include <QtCore/QIODevice>
#include <QtCore/QtEndian>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace microphone_recorder_test {

// An input device the test feeds chunk by chunk, as a sound card does.
class ChunkFeed final : public QIODevice {
public:
    ChunkFeed() { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }
    // A buffered QIODevice may already have moved bytes out of pending_ into its own buffer, so
    // both counts are needed.
    qint64 bytesAvailable() const override { return pending_.size() + QIODevice::bytesAvailable(); }

    void feed(const QByteArray& chunk)
    {
        // Append before emitting: a slot that reads inside the signal must find the new bytes.
        pending_.append(chunk);
        Q_EMIT readyRead();
    }

protected:
    qint64 readData(char* data, qint64 size) override
    {
        // With nothing pending this yields 0, which for a sequential device means no data for now,
        // not the end.
        const qint64 n = std::min<qint64>(size, pending_.size());
        memcpy(data, pending_.constData(), size_t(n));
        pending_.remove(0, n);
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray pending_;
};

AudioFormat formatOf(AudioFormat::Sample sample, int rate, int channels)
{
    return {rate, channels, sample};
}

// Feeds `bytes` in chunks of the sizes given in turn.
void feedInChunks(ChunkFeed& feed, const QByteArray& bytes, std::initializer_list<int> sizes)
{
    qsizetype at = 0;
    // Needs at least one size, and a positive sum, or the loop would not end. The last chunk may
    // be shorter, as mid() stops at the end.
    for (auto size = sizes.begin(); at < bytes.size(); ++size) {
        if (size == sizes.end())
            size = sizes.begin();
        feed.feed(bytes.mid(at, *size));
        at += *size;
    }
}

TEST(MicrophoneRecorder, ChunksThatEndInsideASampleKeepEverySampleInPlace)
{
    QByteArray pcm;
    for (int i = 0; i < 1000; ++i) {
        char sample[2];
        qToLittleEndian<qint16>(qint16(i * 7 - 3000), sample);
        pcm.append(sample, 2);
    }
    MicrophoneRecorder recorder(nullptr, nullptr);
    ChunkFeed feed;
    ASSERT_TRUE(recorder.startFrom(&feed, formatOf(AudioFormat::Sample::int16, 16000, 1), 5));
    // The chunks end at bytes 3, 4, 6, 11 and 18, so some split a two-byte sample. Dropping the
    // odd byte would shift all that follows.
    feedInChunks(feed, pcm, {3, 1, 2, 5, 7});
    EXPECT_EQ(recorder.stop(), pcm);
}

// A device that offers no 16 kHz: a 440 Hz tone at 48 kHz in stereo float
// comes out as 16 kHz mono speech samples holding the same tone.
TEST(MicrophoneRecorder, ADeviceFormatOtherThanSpeechIsResampledToSpeech)
{
    const int rate = 48000;
    QByteArray tone;
    for (int i = 0; i < rate; ++i) {
        const float value = 0.5f * float(std::sin(2 * std::numbers::pi * 440 * i / rate));
        for (int channel = 0; channel < 2; ++channel)
            tone.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    MicrophoneRecorder recorder(nullptr, nullptr);
    ChunkFeed feed;
    ASSERT_TRUE(recorder.startFrom(&feed, formatOf(AudioFormat::Sample::float32, rate, 2), 5));
    double loudest = 0;
    QObject::connect(&recorder, &AudioRecorder::levelChanged, [&](double level) { loudest = std::max(loudest, level); });
    feedInChunks(feed, tone, {4801, 1999, 3});
    const QByteArray speech = recorder.stop();

    // Exactly one second of speech samples.
    EXPECT_EQ(speech.size(), AudioRecorder::bytesPerSecond);
    const auto* samples = reinterpret_cast<const qint16*>(speech.constData());
    int crossings = 0;
    for (qsizetype i = 1; i < speech.size() / 2; ++i)
        crossings += (samples[i - 1] < 0) != (samples[i] < 0);
    // A 440 Hz tone changes sign twice a cycle, 880 times in its one second.
    EXPECT_NEAR(crossings, 880, 10);
    // The level is a root mean square: a sine of peak 0.5 gives about 0.354.
    EXPECT_NEAR(AudioRecorder::levelOf(speech), 0.5 / std::sqrt(2.0), 0.05);
    EXPECT_GT(loudest, 0.2);
}

}  // namespace microphone_recorder_test
