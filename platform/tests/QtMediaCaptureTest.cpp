#include "platform/media/QtMediaCapture.h"

#include "testing/RunTask.h"
#include "testing/TempDir.h"

#include <QtCore/QtEndian>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace qt_media_capture_test {

// `seconds` of a quiet tone as a 16 kHz mono WAV file.
QByteArray toneWav(int seconds)
{
    const quint32 data = quint32(seconds) * 16000 * 2;
    QByteArray wav;
    auto put32 = [&](quint32 value) {
        char bytes[4];
        qToLittleEndian(value, bytes);
        wav.append(bytes, 4);
    };
    auto put16 = [&](quint16 value) {
        char bytes[2];
        qToLittleEndian(value, bytes);
        wav.append(bytes, 2);
    };
    wav.append("RIFF");
    put32(36 + data);
    wav.append("WAVEfmt ");
    put32(16);
    put16(1);
    put16(1);
    put32(16000);
    put32(32000);
    put16(2);
    put16(16);
    wav.append("data");
    put32(data);
    for (quint32 i = 0; i < data / 2; ++i)
        put16(quint16(qint16(3000 * std::sin(2 * std::numbers::pi * 440 * i / 16000))));
    return wav;
}

// The player reports loading and loaded in quick succession; the wait
// settles once, and every later report finds nothing to resume.
TEST(QtMediaCapture, DurationOfARecordedFileAndOfOneThatCannotBeRead)
{
    TempDir folder;
    folder.writeFile(QStringLiteral("note.wav"), toneWav(2));
    folder.writeFile(QStringLiteral("broken.wav"), QByteArray("RIFF not really"));
    QtMediaCapture capture;
    for (int round = 0; round < 3; ++round) {
        const auto seconds = runTask(capture.duration(folder.filePath(QStringLiteral("note.wav"))));
        ASSERT_TRUE(seconds.has_value());
        EXPECT_NEAR(*seconds, 2.0, 0.1);
        EXPECT_EQ(runTask(capture.duration(folder.filePath(QStringLiteral("broken.wav")))), std::nullopt);
    }
}

}  // namespace qt_media_capture_test
