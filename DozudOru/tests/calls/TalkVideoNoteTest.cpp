/*
 * Exercises short video playback with fake media players in place of real ones: a round note that
 * loops silently in a chat, a preview with play and mute controls, and the private copy made of a
 * picked movie. Player factories handed to the widgets record a bare pointer to the newest player,
 * through which tests read volume and rate or stage an end or a failure. The note also follows a
 * shared playback object: while that plays the same message, the note's own loop pauses. Fetches
 * finish through the event loop, so note tests wait for a state before checking it.
 */
#include "DozudOru/calls/videonote/TalkPickedMovie.h"
#include "DozudOru/calls/videonote/TalkVideoNote.h"
#include "DozudOru/calls/videonote/VideoPreview.h"
#include "DozudOru/talk/TalkVoicePlayback.h"
#include "DozudOru/tests/FakeMediaPlayer.h"
#include "l10n/engine/L10n.h"
#include "platform/files/PrivateTemp.h"
#include "testing/TempDir.h"
#include "testing/WaitFor.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace talk_video_note_test {

// The playback belongs to the fixture and the notes to the test bodies, so a note is destroyed
// before the playback it refers to.
class TalkVideoNoteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        L10n::configure(QStringLiteral("en"), {});
        // Playback owns the player it gets here; the fixture keeps only a bare pointer for looking
        // inside.
        playback = std::make_unique<TalkVoicePlayback>([this](const QString& path) {
            auto made = std::make_unique<FakeMediaPlayer>(path);
            shared = made.get();
            return made;
        });
        playback->setTemporaryFolder(folder.path());
    }

    std::unique_ptr<TalkVideoNote> note(bool loads = true)
    {
        // The count rises before the possible throw, so failed fetches count too. Because the
        // lambda is a coroutine, the exception reaches whoever awaits the task and not the code
        // that calls it.
        TalkVideoNote::Source source{QStringLiteral("m1"), QStringLiteral("f1"), [this, loads]() -> QCoro::Task<QByteArray> {
                                         ++fetches;
                                         if (!loads)
                                             throw std::runtime_error("offline");
                                         co_return QByteArray("round video");
                                     }};
        auto made = std::make_unique<TalkVideoNote>(
            std::move(source), *playback, true, [this] { ++plays; }, QStringLiteral("14:05"), nullptr,
            [this](const QString& path) {
                auto player = std::make_unique<FakeMediaPlayer>(path);
                own = player.get();
                return player;
            },
            [this](QString) -> QCoro::Task<QImage> {
                ++posters;
                co_return QImage(16, 16, QImage::Format_RGB32);
            });
        // At width 400 the diameter is 260, as for 380 and 500 in the table below, so the full
        // circle fits the height.
        made->resize(400, 260);
        return made;
    }

    // Uses the id "m1" that the note's source carries, which is how the note finds out that the
    // shared player has its message. The video bytes are supplied here, so this fetch does not
    // raise the fixture's count.
    void playShared()
    {
        playback->toggle(QStringLiteral("m1"), QString(), QStringLiteral("Ann"), true, QStringLiteral("mp4"),
                         [](TalkVoicePlayback::Cancellation) -> QCoro::Task<QByteArray> { co_return QByteArray("video"); }, nullptr);
    }

    // Declared before the playback and therefore destroyed after it, so the folder exists as long
    // as the playback that keeps temporary files in it.
    TempDir folder;
    std::unique_ptr<TalkVoicePlayback> playback;
    FakeMediaPlayer* shared = nullptr;
    // Valid only while the note holds its player. Hiding the note drops that player, and the next
    // showing sets this pointer anew.
    FakeMediaPlayer* own = nullptr;
    int fetches = 0;
    int posters = 0;
    int plays = 0;
};

TEST_F(TalkVideoNoteTest, Diameter)
{
    // The pairs fit the width less 120, held between 0 and 260: 350 gives 230, 500 stops at 260,
    // and 50 gives 0 rather than -70.
    const QList<QPair<int, int>> cases{{500, 260}, {380, 260}, {350, 230}, {300, 180}, {200, 80}, {120, 0}, {50, 0}};
    for (const auto& [width, side] : cases)
        EXPECT_EQ(TalkVideoNote::diameter(width), side) << width;
}

TEST_F(TalkVideoNoteTest, LoopsSilentlyWhileOnScreenAndForgetsItsCopy)
{
    auto shown = note();
    shown->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown->local().has_value(); }, eventWaitMs));
    // Taken as a copy, because hiding the note empties the optional while the path is still needed
    // to look for the file.
    const QString first = *shown->local();
    EXPECT_TRUE(QFileInfo(first).fileName().startsWith(QStringLiteral("talk-note-")));
    EXPECT_TRUE(first.endsWith(QStringLiteral(".mp4")));
    EXPECT_TRUE(QFile::exists(first));
    ASSERT_TRUE(own);
    EXPECT_EQ(own->volume, 0);
    EXPECT_TRUE(shown->looping());
    EXPECT_EQ(shown->picture(), TalkVideoNote::Picture::own);
    // The poster comes from a task of its own and may arrive after the local copy, so it gets its
    // own wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown->poster().isNull(); }, eventWaitMs));

    // At its end the loop starts again from the first frame.
    own->length = 4;
    own->at = 4;
    own->running = 0;
    ASSERT_TRUE(QTest::qWaitFor([&] { return own->running > 0; }, eventWaitMs));
    EXPECT_EQ(own->at, 0);

    // A click hands the message to the host.
    QTest::mouseClick(shown.get(), Qt::LeftButton);
    EXPECT_EQ(plays, 1);

    // Hiding cleans up within the call: file, path and player are checked at once, without a wait.
    shown->hide();
    EXPECT_FALSE(QFile::exists(first));
    EXPECT_FALSE(shown->local());
    EXPECT_FALSE(shown->ownPlayer());
    EXPECT_EQ(shown->picture(), TalkVideoNote::Picture::none);

    // Back on screen: a new copy under a new name; the poster is kept.
    shown->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown->local().has_value(); }, eventWaitMs));
    EXPECT_NE(*shown->local(), first);
    // The video bytes are fetched again for each showing, while the poster made the first time is
    // reused.
    EXPECT_EQ(fetches, 2);
    EXPECT_EQ(posters, 1);
}

TEST_F(TalkVideoNoteTest, FollowsTheSharedPlayerAndReducedMotion)
{
    auto shown = note();
    shown->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown->looping(); }, eventWaitMs));

    // The shared player takes this message: the own loop pauses; its
    // picture shows once the shared player exists.
    playShared();
    // The note counts as active as soon as the shared player is asked for the message, before its
    // video has arrived and a player exists.
    EXPECT_TRUE(shown->active());
    EXPECT_FALSE(shown->looping());
    ASSERT_TRUE(QTest::qWaitFor([&] { return playback->player(); }, eventWaitMs));
    EXPECT_EQ(shown->picture(), TalkVideoNote::Picture::shared);
    // With the shared picture switched off, the note falls back to its own player, whose loop
    // remains paused.
    shown->setShowActiveVideo(false);
    EXPECT_EQ(shown->picture(), TalkVideoNote::Picture::own);
    shown->setShowActiveVideo(true);

    // It moves on: the loop resumes.
    playback->stop();
    EXPECT_FALSE(shown->active());
    EXPECT_TRUE(shown->looping());

    // Reduced motion: only the poster, the loop never runs.
    shown->setReduceMotion(true);
    EXPECT_FALSE(shown->looping());
    EXPECT_EQ(shown->picture(), TalkVideoNote::Picture::none);
    // A start and stop of the shared player resumed the loop above; under reduced motion the same
    // sequence must not.
    playShared();
    playback->stop();
    EXPECT_FALSE(shown->looping());
    shown->setReduceMotion(false);
    EXPECT_TRUE(shown->looping());
}

TEST_F(TalkVideoNoteTest, AFailedFetchLeavesThePlaceholder)
{
    auto shown = note(false);
    shown->show();
    // A failure leaves no result to wait for, so the fetch count shows that the attempt was made.
    // Processing events next gives the error time to be handled before the checks that nothing
    // appeared.
    ASSERT_TRUE(QTest::qWaitFor([&] { return fetches == 1; }, eventWaitMs));
    QCoreApplication::processEvents();
    EXPECT_FALSE(shown->local());
    EXPECT_EQ(shown->picture(), TalkVideoNote::Picture::none);
    // The poster is made from the fetched copy, so without one it is never requested.
    EXPECT_EQ(posters, 0);
}

class VideoPreviewTest : public ::testing::Test {
protected:
    void SetUp() override { L10n::configure(QStringLiteral("en"), {}); }

    std::unique_ptr<VideoPreview> preview(bool autoPlay)
    {
        // The fake player takes the address only as text, so nothing is loaded from it.
        auto made = std::make_unique<VideoPreview>(QUrl(QStringLiteral("https://service.test/cdn/intro.mp4")), autoPlay,
                                                   nullptr, [this](const QUrl& source) {
                                                       auto player = std::make_unique<FakeMediaPlayer>(source.toString());
                                                       last = player.get();
                                                       ++made_;
                                                       return player;
                                                   });
        made->resize(320, 180);
        return made;
    }

    // The player made most recently, owned by the preview. It is replaced when a retry or a new
    // showing asks for another.
    FakeMediaPlayer* last = nullptr;
    // Counts players over the whole test, which tells a reused player from a fresh one.
    int made_ = 0;
};

TEST_F(VideoPreviewTest, StartsMutedOnlyWhenItPlaysByItself)
{
    struct Case {
        bool autoPlay;
        bool muted;
        double rate;
    };
    // A rate of 1 means playing and 0 paused. The preview that starts by itself is muted, the one
    // that waits for a click has full volume.
    for (const Case& c : {Case{true, true, 1}, Case{false, false, 0}}) {
        auto shown = preview(c.autoPlay);
        shown->show();
        ASSERT_TRUE(last);
        EXPECT_EQ(shown->muted(), c.muted);
        EXPECT_EQ(last->volume, c.muted ? 0 : 1);
        EXPECT_EQ(last->running, c.rate);
        EXPECT_EQ(shown->playing(), c.rate > 0);
        EXPECT_EQ(shown->accessibleName(), c.rate > 0 ? QStringLiteral("Pause video") : QStringLiteral("Play video"));
        auto* mute = shown->findChild<QWidget*>(QStringLiteral("videoPreview.mute"));
        EXPECT_EQ(mute->accessibleName(), c.muted ? QStringLiteral("Unmute") : QStringLiteral("Mute"));
        // One toggle reverses either start: volume 0 becomes 1 and 1 becomes 0.
        shown->toggleMute();
        EXPECT_EQ(last->volume, c.muted ? 1 : 0);
    }
}

TEST_F(VideoPreviewTest, EndRetryAndLeavingTheScreen)
{
    auto shown = preview(false);
    shown->show();
    QTest::mouseClick(shown.get(), Qt::LeftButton);
    EXPECT_TRUE(shown->playing());

    // The end: the first frame again, paused; the next click starts over.
    last->length = 5;
    last->at = 5;
    last->running = 0;
    // Polling by hand makes the preview look at the staged state now, without waiting for a timer.
    // Unlike the looping note it rewinds and stays paused.
    shown->poll();
    EXPECT_FALSE(shown->playing());
    EXPECT_EQ(last->at, 0);
    QTest::mouseClick(shown.get(), Qt::LeftButton);
    EXPECT_TRUE(shown->playing());
    QTest::mouseClick(shown.get(), Qt::LeftButton);
    EXPECT_FALSE(shown->playing());

    // A failed load offers a retry with a new player.
    last->broken = true;
    shown->poll();
    EXPECT_TRUE(shown->failed());
    // Kept only to compare addresses after the retry; it is not read through again.
    FakeMediaPlayer* broken = last;
    QTest::mouseClick(shown.get(), Qt::LeftButton);
    EXPECT_NE(last, broken);
    EXPECT_FALSE(shown->failed());
    EXPECT_GT(last->running, 0);
    // The first player came from showing the preview and the second from the retry; the clicks in
    // between reused the first.
    EXPECT_EQ(made_, 2);

    // Off screen the player goes; back on, a fresh one, muted as at first.
    shown->toggleMute();
    shown->hide();
    EXPECT_FALSE(shown->player());
    EXPECT_FALSE(shown->playing());
    shown->show();
    EXPECT_EQ(made_, 3);
    EXPECT_FALSE(shown->muted());
}

TEST(TalkPickedMovieTest, CopiesIntoAPrivateTemporaryFile)
{
    // The suffix is kept as written, capitals included, and a name without one gets "mov".
    EXPECT_EQ(TalkPickedMovie::copyName(QStringLiteral("Holiday.MP4"), QStringLiteral("U")),
              QStringLiteral("talk-video-U.MP4"));
    EXPECT_EQ(TalkPickedMovie::copyName(QStringLiteral("clip"), QStringLiteral("U")), QStringLiteral("talk-video-U.mov"));
    TempDir folder;
    const QString picked = QDir(folder.path()).filePath(QStringLiteral("clip.webm"));
    QFile file(picked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("movie");
    // Closing writes out the buffered bytes before the import reads the file.
    file.close();
    const TalkPickedMovie movie = TalkPickedMovie::import(picked);
    // The import copies and does not move: the picked file has to remain where it was.
    EXPECT_TRUE(QFile::exists(picked));
    EXPECT_NE(movie.path, picked);
    EXPECT_EQ(QFileInfo(movie.path).absolutePath(), PrivateTemp::folder());
    EXPECT_TRUE(QFileInfo(movie.path).fileName().startsWith(QStringLiteral("talk-video-")));
    EXPECT_TRUE(movie.path.endsWith(QStringLiteral(".webm")));
    // Masking with the two read bits and expecting nothing left means neither the group nor others
    // may read the copy.
    EXPECT_EQ(QFileInfo(movie.path).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    // The copy lies outside the test's own folder, so it has to be removed by hand.
    QFile::remove(movie.path);
    // A source that does not exist raises the error instead of yielding a movie whose path leads
    // nowhere.
    EXPECT_THROW(TalkPickedMovie::import(QDir(folder.path()).filePath(QStringLiteral("gone.mov"))),
                 TalkPickedMovie::CopyFailed);
}

}  // namespace talk_video_note_test
