/*
 * Runs an audio row against a playback whose player is a fake, and checks the row's looks while it
 * is idle, loading and ready. The row's loader waits on a gate, which holds the loading state
 * until the test resolves it; the playback then asks the factory for a player, and the test sets
 * that player's length and position by hand. The row reads whether a call is on through a
 * callback, and looks again when the shared calls object signals a change.
 */
#include "DozudOru/calls/TalkCalls.h"
#include "DozudOru/talk/TalkVoicePlayback.h"
#include "DozudOru/talk/bubbles/TalkPlaybackBar.h"
#include "DozudOru/talk/library/TalkAudioRow.h"
#include "DozudOru/talk/library/TalkSeekBar.h"
#include "DozudOru/tests/FakeMediaPlayer.h"
#include "l10n/engine/L10n.h"
#include "platform/async/SharedOutcome.h"
#include "testing/TempDir.h"
#include "testing/WaitFor.h"

#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

namespace talk_audio_row_test {

class TalkAudioRowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        L10n::configure(QStringLiteral("en"), {});
        playback = std::make_unique<TalkVoicePlayback>([this](const QString& path) {
            auto made = std::make_unique<FakeMediaPlayer>(path);
            // The playback owns the player; this plain pointer lets a test steer it and holds only
            // as long as the playback keeps it. It is null until bytes have loaded, which makes it
            // the sign that loading is over.
            player = made.get();
            return made;
        });
        playback->setTemporaryFolder(folder.path());
    }

    // A load still waiting ends with the test, so that none is left behind.
    void TearDown() override
    {
        // The loader ignores the value, so false releases it as well as true. It has to finish
        // here, while the playback and its folder still exist.
        if (!gate.isSettled())
            gate.resolve(false);
        QCoreApplication::processEvents();
    }

    // A row whose loader waits for `gate`.
    std::unique_ptr<TalkAudioRow> row(std::optional<QString> subtitle, std::optional<QString> author, QString owner)
    {
        // Copies of the gate share one outcome, so resolving the fixture's gate releases the
        // loader too.
        TalkAudioRow::Item item{QStringLiteral("a1"), QStringLiteral("Song"), std::move(subtitle), std::move(author),
                                QStringLiteral("mp3"), [gate = gate](TalkVoicePlayback::Cancellation) -> QCoro::Task<QByteArray> {
                                    // Captures live in the lambda object, not in the coroutine, so
                                    // the gate is copied into the coroutine's own frame before the
                                    // wait.
                                    const SharedOutcome<bool> waiting = gate;
                                    co_await waiting;
                                    co_return QByteArray("bytes");
                                }};
        auto made = std::make_unique<TalkAudioRow>(std::move(item),
                                                   TalkAudioRow::Context{playback.get(), std::move(owner), [this] { return inCall; },
                                                                         &TalkCalls::shared()});
        made->resize(360, 60);
        made->show();
        return made;
    }

    template <class T> T* find(TalkAudioRow& row, const char* name) { return row.findChild<T*>(QString::fromLatin1(name)); }

    // Stands before the playback so that it is removed after it.
    TempDir folder;
    std::unique_ptr<TalkVoicePlayback> playback;
    FakeMediaPlayer* player = nullptr;
    SharedOutcome<bool> gate;
    bool inCall = false;
};

TEST_F(TalkAudioRowTest, TimeText)
{
    // Seconds are rounded to the nearest one before they are split, so 59.5 carries over to 1:00.
    // Minutes run on past the hour, 3661 = 61 * 60 + 1, and negative times read as zero.
    const QList<QPair<double, QString>> cases{{0, "0:00"},    {4.6, "0:05"},      {59.5, "1:00"}, {65, "1:05"},
                                              {3661, "61:01"}, {-3, "0:00"}, {0.49, "0:00"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(TalkAudioRow::timeText(seconds), text) << seconds;
}

TEST_F(TalkAudioRowTest, FollowsThePlayerThroughItsThreeLooks)
{
    auto audio = row(QStringLiteral("3 MB"), std::nullopt, QStringLiteral("acc1"));
    auto* subtitle = find<QLabel>(*audio, "talk.audioRow.subtitle");
    auto* bar = find<TalkSeekBar>(*audio, "talk.seekBar");
    auto* speed = find<QToolButton>(*audio, "talk.audioRow.speed");
    auto* play = find<QAbstractButton>(*audio, "talk.audioRow.play");
    // Not current: play, subtitle, no bar or menu.
    EXPECT_TRUE(subtitle->isVisible());
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(speed->isVisible());
    EXPECT_EQ(play->accessibleName(), QStringLiteral("Play video"));

    // Loading: the item is chosen, its bytes are on their way.
    play->click();
    EXPECT_EQ(playback->id(), QStringLiteral("a1"));
    EXPECT_EQ(playback->owner(), QStringLiteral("acc1"));
    // The row was given no author, so the title stands in for it.
    EXPECT_EQ(playback->author(), QStringLiteral("Song"));
    EXPECT_TRUE(audio->current());
    EXPECT_FALSE(audio->ready());
    EXPECT_TRUE(subtitle->isVisible());
    EXPECT_FALSE(bar->isVisible());

    // Ready: bar, time and speed.
    gate.resolve(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return player; }, eventWaitMs));
    player->length = 65;
    player->at = 13;
    player->running = 1;
    // Makes the playback read the values just set on the fake now, without waiting for its next
    // regular look: 13 of 65 seconds become 0:13 / 1:05.
    playback->poll();
    EXPECT_TRUE(audio->ready());
    EXPECT_FALSE(subtitle->isVisible());
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(find<QLabel>(*audio, "talk.audioRow.time")->text(), QStringLiteral("0:13 / 1:05"));
    EXPECT_EQ(speed->text(), QStringLiteral("1×"));
    EXPECT_EQ(play->accessibleName(), QStringLiteral("Pause video"));
    audio->setSpeed(1.5);
    EXPECT_EQ(speed->text(), TalkPlaybackBar::speedText(1.5));

    // A click at either end of the bar seeks to the start or the end.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(0, bar->height() / 2));
    EXPECT_DOUBLE_EQ(player->at, 0);
    // At position 0 the played part still keeps a width equal to the track's height.
    EXPECT_EQ(bar->playedWidth(), TalkSeekBar::trackHeight);
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width(), bar->height() / 2));
    // The click's x equals the bar's width, one past its last pixel, and the seek still ends at
    // exactly 65.
    EXPECT_DOUBLE_EQ(player->at, 65);

    // Another item takes the player: back to the first look.
    playback->toggle(QStringLiteral("other"), QString(), QString(), false, QStringLiteral("m4a"),
                     [](TalkVoicePlayback::Cancellation) -> QCoro::Task<QByteArray> { co_return QByteArray(); }, nullptr);
    // There is one current item per playback, so starting "other" is enough to take the row out of
    // it.
    EXPECT_FALSE(audio->current());
    EXPECT_TRUE(subtitle->isVisible());
    EXPECT_FALSE(bar->isVisible());
}

TEST_F(TalkAudioRowTest, AuthorOwnerAndCalls)
{
    auto audio = row(std::nullopt, QStringLiteral("Ann"), QString());
    // Without a subtitle the title stands alone.
    EXPECT_FALSE(find<QLabel>(*audio, "talk.audioRow.subtitle")->isVisible());

    // A call beginning or ending turns the play button off and on again.
    inCall = true;
    // Changing the flag alone tells the row nothing; the signal makes it ask again.
    Q_EMIT TalkCalls::shared().changed();
    EXPECT_FALSE(find<QAbstractButton>(*audio, "talk.audioRow.play")->isEnabled());
    // press() does not go through the disabled button, so the row itself must refuse during a
    // call.
    audio->press();
    EXPECT_FALSE(playback->id());

    inCall = false;
    Q_EMIT TalkCalls::shared().changed();
    EXPECT_TRUE(find<QAbstractButton>(*audio, "talk.audioRow.play")->isEnabled());
    audio->press();
    EXPECT_EQ(playback->owner(), QString());
    EXPECT_EQ(playback->author(), QStringLiteral("Ann"));
    // The gate was not opened in this test, so the load is still waiting when it is stopped.
    playback->stop();
}

}  // namespace talk_audio_row_test
