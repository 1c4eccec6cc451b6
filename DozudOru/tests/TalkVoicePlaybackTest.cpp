#include "DozudOru/talk/TalkVoicePlayback.h"
#include "DozudOru/talk/bubbles/TalkFloatingVideo.h"
#include "DozudOru/talk/bubbles/TalkPlaybackBar.h"
#include "DozudOru/tests/FakeMediaPlayer.h"
#include "l10n/engine/L10n.h"
#include "platform/async/SharedOutcome.h"
#include "testing/TempDir.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSlider>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

namespace talk_voice_playback_test {

using FakePlayer = FakeMediaPlayer;

class TalkVoicePlaybackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        L10n::configure(QStringLiteral("en"), {});
        playback = std::make_unique<TalkVoicePlayback>([this](const QString& file) {
            auto made = std::make_unique<FakePlayer>(file);
            last = made.get();
            ++made_;
            return made;
        });
        playback->setTemporaryFolder(folder.path());
    }

    // A loader that answers once `gate` opens, or at once without a gate;
    // the cancellation it was handed goes to `handed`.
    TalkVoicePlayback::Loader loader(QByteArray bytes, std::optional<SharedOutcome<bool>> gate = std::nullopt,
                                     bool fails = false, TalkVoicePlayback::Cancellation* handed = nullptr)
    {
        return [bytes, gate, fails, handed](TalkVoicePlayback::Cancellation cancellation) -> QCoro::Task<QByteArray> {
            if (handed)
                *handed = cancellation;
            if (gate) {
                const SharedOutcome<bool> waiting = *gate;
                co_await waiting;
            }
            if (fails)
                throw std::runtime_error("no bytes");
            co_return bytes;
        };
    }

    int filesLeft() const { return int(QDir(folder.path()).entryList(QDir::Files).size()); }

    TempDir folder;
    std::unique_ptr<TalkVoicePlayback> playback;
    FakePlayer* last = nullptr;
    int made_ = 0;
};

TEST_F(TalkVoicePlaybackTest, PlaysPausesAndFinishesOnce)
{
    int finished = 0;
    playback->toggle("m1", "me", "Aigerim", false, "m4a", loader("voice"), [&] { ++finished; });
    QCoreApplication::processEvents();
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(playback->playing());
    EXPECT_TRUE(playback->file()->endsWith(".m4a"));
    EXPECT_TRUE(QFileInfo(*playback->file()).fileName().startsWith("talk-media-"));
    QFile written(*playback->file());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("voice"));

    last->length = 20;
    last->at = 5;
    playback->poll();
    EXPECT_DOUBLE_EQ(playback->duration(), 20);
    EXPECT_DOUBLE_EQ(playback->progress(), 0.25);

    // The same item toggles pause; a speed chosen while paused waits.
    playback->toggle("m1", "me", "Aigerim", false, "m4a", loader("voice"), nullptr);
    EXPECT_FALSE(playback->playing());
    playback->setSpeed(1.5);
    EXPECT_EQ(last->running, 0);
    playback->togglePause();
    EXPECT_EQ(last->running, 1.5);

    // A skip past the end is limited to the end; the next poll finishes.
    playback->skip("m1", 30);
    EXPECT_DOUBLE_EQ(playback->progress(), 1);
    last->at = 20;
    last->running = 0;
    playback->poll();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(playback->id().has_value());
    EXPECT_EQ(filesLeft(), 0);
    // The user's speed and the last author stay.
    EXPECT_EQ(playback->speed(), 1.5);
    EXPECT_EQ(playback->author(), QStringLiteral("Aigerim"));
}

TEST_F(TalkVoicePlaybackTest, LoadingCancelsAndAnotherItemTakesOver)
{
    SharedOutcome<bool> gate;
    int finished = 0;
    TalkVoicePlayback::Cancellation first;
    playback->toggle("m1", "me", "A", false, "m4a", loader("one", gate, false, &first), [&] { ++finished; });
    EXPECT_TRUE(playback->loading());
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->isCancelled());
    // Toggling the loading item cancels it and ends its download; its late
    // bytes are dropped.
    playback->toggle("m1", "me", "A", false, "m4a", loader("one"), nullptr);
    EXPECT_FALSE(playback->id().has_value());
    EXPECT_TRUE(first->isCancelled());
    gate.resolve(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(last, nullptr);
    EXPECT_EQ(filesLeft(), 0);

    // Another item started while one loads ends the first one's download;
    // a download that came is not ended by a later stop.
    SharedOutcome<bool> slow;
    TalkVoicePlayback::Cancellation loading, loaded;
    playback->toggle("m4", "me", "A", false, "m4a", loader("four", slow, false, &loading), nullptr);
    playback->toggle("m5", "me", "A", false, "m4a", loader("five", std::nullopt, false, &loaded), nullptr);
    QCoreApplication::processEvents();
    EXPECT_TRUE(loading->isCancelled());
    ASSERT_TRUE(loaded);
    playback->stop();
    EXPECT_FALSE(loaded->isCancelled());
    slow.resolve(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(filesLeft(), 0);
    last = nullptr;

    // The same id for another owner starts afresh; a video file ends in .mp4.
    playback->toggle("m2", "me", "A", true, "wav", loader("two"), [&] { ++finished; });
    QCoreApplication::processEvents();
    const int before = made_;
    EXPECT_TRUE(playback->file()->endsWith(".mp4"));
    playback->toggle("m2", "assistant", "B", false, "wav", loader("three"), nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(made_, before + 1);
    EXPECT_EQ(playback->owner(), QStringLiteral("assistant"));
    EXPECT_EQ(filesLeft(), 1);
    EXPECT_EQ(finished, 0);

    // A skip before the length is known does nothing.
    playback->skip("m2", 10);
    EXPECT_EQ(playback->progress(), 0);
    // A failed item stops silently and leaves no file.
    last->broken = true;
    playback->poll();
    EXPECT_FALSE(playback->id().has_value());
    EXPECT_EQ(filesLeft(), 0);

    // A failed fetch stops too.
    playback->toggle("m3", "me", "A", false, "m4a", loader({}, std::nullopt, true), nullptr);
    QCoreApplication::processEvents();
    EXPECT_FALSE(playback->id().has_value());
    // Stop while idle changes nothing.
    playback->stop();
    EXPECT_FALSE(playback->id().has_value());
}

TEST_F(TalkVoicePlaybackTest, TheBarAndTheFloatingVideoFollowTheirOwner)
{
    QWidget host;
    auto* bar = new TalkPlaybackBar("me", true, *playback, &host);
    auto* floating = new TalkFloatingVideo("me", *playback, &host);
    host.show();
    EXPECT_FALSE(bar->isVisible());

    SharedOutcome<bool> gate;
    playback->toggle("m1", "me", "Aigerim", true, "m4a", loader("video", gate), nullptr);
    // Already shown while loading, without a thumbnail.
    EXPECT_TRUE(bar->isVisible());
    EXPECT_FALSE(bar->findChild<QToolButton*>("talk.playbackBar.thumbnail")->isVisible());
    EXPECT_FALSE(floating->isVisible());
    gate.resolve(true);
    QCoreApplication::processEvents();
    EXPECT_TRUE(bar->findChild<QToolButton*>("talk.playbackBar.thumbnail")->isVisible());
    EXPECT_TRUE(floating->isVisible());
    EXPECT_EQ(bar->findChild<QLabel*>("talk.playbackBar.author")->text(), QStringLiteral("Aigerim"));

    floating->click();
    EXPECT_FALSE(playback->playing());
    bar->findChild<QToolButton*>("talk.playbackBar.volume")->click();
    bar->findChild<QSlider*>("talk.playbackBar.volumeSlider")->setValue(0);
    EXPECT_EQ(last->volume, 0);
    // The speed as the desktop's locale writes a number, no trailing zeros.
    const struct {
        double speed;
        const char* us;
        const char* russian;
    } speeds[] = {{1.5, "1.5×", "1,5×"}, {1, "1×", "1×"}, {1.25, "1.25×", "1,25×"}};
    for (const auto& c : speeds) {
        EXPECT_EQ(TalkPlaybackBar::speedText(c.speed, QLocale(QLocale::English, QLocale::UnitedStates)),
                  QString::fromUtf8(c.us));
        EXPECT_EQ(TalkPlaybackBar::speedText(c.speed, QLocale(QLocale::Russian, QLocale::Russia)),
                  QString::fromUtf8(c.russian));
    }

    bar->findChild<QToolButton*>("talk.playbackBar.close")->click();
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(floating->isVisible());
    EXPECT_FALSE(bar->showsVolume());

    // Another owner's playback shows nothing here.
    playback->toggle("a1", "assistant", "Vovuvado", true, "wav", loader("x"), nullptr);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(floating->isVisible());
}

}  // namespace talk_voice_playback_test
