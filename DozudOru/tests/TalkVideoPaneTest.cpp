/*
 * Drives a TalkVideoPane with simulated mouse, key and slider input over a real MediaPlayer whose
 * engine is a test double, so no media is decoded. The engine builds a ScriptedPlayer, which
 * reports each change back through the Events reference it was given. The test checks commands
 * going down and, through the engine's pointer to that same player, feeds durations and positions
 * coming up.
 */
#include "DozudOru/talk/media/TalkVideoPane.h"

#include "platform/media/MediaPlayer.h"
#include "platform/media/VoiceNoteRecorder.h"

#include <QtCore/QUrl>
#include <QtTest/QTest>
#include <QtWidgets/QSlider>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

namespace talk_video_pane_test {

// A player that plays nothing: it records what it is asked and tells its
// events as a real one would.
class ScriptedPlayer final : public MediaEngine::Player {
public:
    explicit ScriptedPlayer(Events& events) : events_(events) {}

    void setSource(const QUrl&) override {}
    void play() override { setPlaying(true); }
    void pause() override { setPlaying(false); }
    void stop() override { setPlaying(false); }
    void setRate(double) override {}
    double rate() const override { return 1; }
    void setVolume(double) override {}
    void seek(qint64 milliseconds) override
    {
        seeks.append(milliseconds);
        position_ = milliseconds;
        events_.playerPositionChanged(milliseconds);
    }
    qint64 duration() const override { return duration_; }
    qint64 position() const override { return position_; }
    bool playing() const override { return playing_; }
    Status status() const override { return Status::loaded; }
    bool failed() const override { return false; }

    void setDuration(qint64 milliseconds)
    {
        duration_ = milliseconds;
        events_.playerDurationChanged(milliseconds);
    }

    QList<qint64> seeks;

private:
    void setPlaying(bool playing)
    {
        // Only a real change is announced: a stop() after a pause() sends no second event.
        if (playing_ == playing)
            return;
        // Stored before the event goes out, so a listener that asks playing() from inside the
        // callback reads the new value.
        playing_ = playing;
        events_.playerPlayingChanged(playing);
    }

    Events& events_;
    bool playing_ = false;
    qint64 duration_ = 0;
    qint64 position_ = 0;
};

class ScriptedEngine final : public MediaEngine {
public:
    bool hasAudioInput() const override { return false; }
    bool hasCamera() const override { return false; }
    bool hasFrontAndBackCameras() const override { return false; }
    std::unique_ptr<Player> makePlayer(const Player::Options&, Player::Events& events) override
    {
        auto made = std::make_unique<ScriptedPlayer>(events);
        // The raw pointer is taken before the return hands ownership to the caller.
        player = made.get();
        return made;
    }
    std::unique_ptr<VoiceNoteRecorder> makeVoiceRecorder() override { return nullptr; }
    std::unique_ptr<VideoCapture> makeVideoCapture(VideoCapture::Events&) override { return nullptr; }
    std::unique_ptr<AudioInput> openAudioInput(const AudioFormat&) override { return nullptr; }
    void playSound(const QByteArray&, int, double) override {}

    // Not owned: null until makePlayer runs, then the latest player made, and valid only while its
    // owner keeps it.
    ScriptedPlayer* player = nullptr;
};

// The video page's controls: play/pause (and Space) toggle the player, the
// slider follows its position and moves it.
TEST(TalkVideoPane, PausesResumesAndSeeks)
{
    // Declared first so that it is destroyed last, after the pane and the player that use it.
    ScriptedEngine engine;
    MediaPlayer player(&engine, {}, nullptr);
    player.setSource(QUrl::fromLocalFile(QStringLiteral("/clip.mp4")));
    TalkVideoPane pane(player, QStringLiteral("talk.gallery.video"));
    auto* play = pane.findChild<QToolButton*>(QStringLiteral("talk.gallery.video.play"));
    auto* position = pane.findChild<QSlider*>(QStringLiteral("talk.gallery.video.position"));
    ASSERT_TRUE(play && position);

    // Started directly, so the three toggles below must give paused, playing, paused.
    player.play();
    QTest::mouseClick(play, Qt::LeftButton);
    EXPECT_FALSE(player.playing());
    QTest::mouseClick(play, Qt::LeftButton);
    EXPECT_TRUE(player.playing());
    QTest::keyClick(&pane, Qt::Key_Space);
    EXPECT_FALSE(player.playing());

    // The range has to come first: a QSlider limits positions to its maximum, 99 by default, so
    // 3000 would not be reached.
    engine.player->setDuration(8000);
    EXPECT_EQ(position->maximum(), 8000);
    // Down, move, release imitates a drag. Exactly one seek is expected, so the position event
    // that the seek sends back must not cause another.
    position->setSliderDown(true);
    position->setSliderPosition(3000);
    position->setSliderDown(false);
    EXPECT_EQ(engine.player->seeks, QList<qint64>{3000});
    // Called on the double itself, this stands for playback moving on; it also adds to seeks,
    // hence its place after that check.
    engine.player->seek(5000);
    EXPECT_EQ(position->value(), 5000);
}

}  // namespace talk_video_pane_test
