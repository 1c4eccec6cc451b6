/*
 * Checks media capture and playback both with the media module and without it. Sound files are
 * made on the spot by toneWav() in a temporary folder, next to a broken one that merely begins
 * like a WAV file. Results that come from the event loop are awaited with runTask() or waitFor(),
 * and signal spies are set up before setSource() so that an early report is counted too. Passing a
 * null engine stands for a machine where the module is absent.
 */
#include "platform/media/ModuleMediaCapture.h"

#include "platform/audio/MicrophoneRecorder.h"
#include "platform/media/MediaModule.h"
#include "platform/media/MediaPlayer.h"

#include "testing/RunTask.h"
#include "testing/TempDir.h"
#include "testing/WaitFor.h"

#include <QtCore/QUrl>
#include <QtCore/QtEndian>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace module_media_capture_test {

// `seconds` of a quiet tone as a 16 kHz mono WAV file.
QByteArray toneWav(int seconds)
{
    // Two bytes a sample: 2 seconds make 64000 bytes of data.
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
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36, so 2 seconds give 64036.
    put32(36 + data);
    wav.append("WAVEfmt ");
    // The format chunk: 16 bytes long, PCM, one channel, 16000 samples and 32000 bytes a second, 2
    // bytes a frame, 16 bits a sample. These must agree with the samples written below, since a
    // reader works out the length from them.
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
TEST(ModuleMediaCapture, DurationOfARecordedFileAndOfOneThatCannotBeRead)
{
    TempDir folder;
    folder.writeFile(QStringLiteral("note.wav"), toneWav(2));
    folder.writeFile(QStringLiteral("broken.wav"), QByteArray("RIFF not really"));
    ModuleMediaCapture capture;
    // One capture object serves all the rounds, so anything a failed read left behind would show
    // in the next round's good read.
    for (int round = 0; round < 3; ++round) {
        const auto seconds = runTask(capture.duration(folder.filePath(QStringLiteral("note.wav"))));
        ASSERT_TRUE(seconds.has_value());
        EXPECT_NEAR(*seconds, 2.0, 0.1);
        EXPECT_EQ(runTask(capture.duration(folder.filePath(QStringLiteral("broken.wav")))), std::nullopt);
    }
}

// The module's player, as the chat's players use it: a file's length and
// place, play and pause, and a file it cannot read reported once.
TEST(ModuleMediaCapture, TheModulesPlayerTellsLengthPlaceAndFailure)
{
    // Without an engine the waits below could not succeed, so the test stops here with a clear
    // cause.
    ASSERT_TRUE(MediaModule::engine());
    TempDir folder;
    folder.writeFile(QStringLiteral("note.wav"), toneWav(1));
    folder.writeFile(QStringLiteral("broken.wav"), QByteArray("RIFF not really"));
    MediaPlayer player(MediaPlayer::Options{.sound = true, .pictures = false});
    player.setVolume(0);
    QSignalSpy playing(&player, &MediaPlayer::playingChanged);
    player.setSource(QUrl::fromLocalFile(folder.filePath(QStringLiteral("note.wav"))));
    // The length is not known as soon as the source is set; it arrives while the event loop runs.
    ASSERT_TRUE(waitFor([&] { return player.duration() > 0; }));
    EXPECT_NEAR(player.duration(), 1000, 50);
    player.seek(400);
    EXPECT_FALSE(player.failed());
    player.play();
    ASSERT_TRUE(waitFor([&] { return player.playing(); }));
    player.pause();
    ASSERT_TRUE(waitFor([&] { return !player.playing(); }));
    // Playback has to start from the place sought before play(); starting over from 0 and pausing
    // at once would leave the position below 400.
    EXPECT_GE(player.position(), 400);
    // At least one change for the start and one for the pause.
    EXPECT_GE(playing.count(), 2);

    MediaPlayer broken(MediaPlayer::Options{.sound = true, .pictures = false});
    QSignalSpy cannotPlay(&broken, &MediaPlayer::cannotPlay);
    broken.setSource(QUrl::fromLocalFile(folder.filePath(QStringLiteral("broken.wav"))));
    ASSERT_TRUE(waitFor([&] { return broken.failed() && cannotPlay.count() > 0; }));
    // Leaves the event loop time to deliver a second report, which the exact count below would
    // catch.
    QTest::qWait(200);
    EXPECT_EQ(cannotPlay.count(), 1);
}

// A machine without the media module: every player says its file cannot be
// played, the devices are refused, recorders do not start; nothing crashes.
TEST(ModuleMediaCapture, WithoutTheModuleNothingPlaysOrRecords)
{
    TempDir folder;
    folder.writeFile(QStringLiteral("note.wav"), toneWav(1));
    const QString note = folder.filePath(QStringLiteral("note.wav"));

    MediaPlayer player(nullptr, MediaPlayer::Options{}, nullptr);
    QSignalSpy errors(&player, &MediaPlayer::errorOccurred);
    QSignalSpy cannotPlay(&player, &MediaPlayer::cannotPlay);
    QSignalSpy statuses(&player, &MediaPlayer::statusChanged);
    player.setSource(QUrl::fromLocalFile(note));
    // The failed state is readable as soon as setSource() returns, while the error signal is
    // waited for below.
    EXPECT_TRUE(player.failed());
    player.play();
    EXPECT_FALSE(player.playing());
    ASSERT_TRUE(waitFor([&] { return errors.count() == 1; }));
    EXPECT_EQ(cannotPlay.count(), 1);
    // An assertion that ends the test, because front() on an empty spy is undefined.
    ASSERT_EQ(statuses.count(), 1);
    EXPECT_EQ(statuses.front().front().value<MediaPlayer::Status>(), MediaPlayer::Status::invalid);
    EXPECT_EQ(player.duration(), 0);

    ModuleMediaCapture capture(nullptr);
    EXPECT_FALSE(runTask(capture.requestMicrophone()));
    EXPECT_FALSE(runTask(capture.requestCamera()));
    EXPECT_FALSE(capture.hasCamera());
    EXPECT_FALSE(capture.hasFrontAndBackCameras());
    // The two recorders refuse differently: no video recorder is made at all, while a voice
    // recorder is made and its start() returns false.
    EXPECT_EQ(capture.makeVideoRecorder(folder.filePath(QStringLiteral("video.mov"))), nullptr);
    EXPECT_FALSE(capture.makeVoiceRecorder()->start(folder.filePath(QStringLiteral("voice.m4a"))));
    // The file itself is sound, so the missing length comes from the missing module.
    EXPECT_EQ(runTask(capture.duration(note)), std::nullopt);

    MicrophoneRecorder microphone(nullptr, nullptr);
    EXPECT_FALSE(microphone.start(5));
    EXPECT_FALSE(microphone.isRecording());
    // Stopping after a start that failed is allowed and gives no bytes.
    EXPECT_TRUE(microphone.stop().isEmpty());
}

}  // namespace module_media_capture_test
