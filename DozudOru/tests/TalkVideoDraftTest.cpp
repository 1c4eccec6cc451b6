/*
 * Prepares video drafts with a transcoder that follows a script, and checks which frame sizes are
 * tried, which file ends up being sent and what is cleaned up. Each case sets the transcoder's
 * answers, writes a small source file, runs prepared() to its end and then compares the draft with
 * the expected outcome. The fixture and the draft share the transcoder, which lets a test read
 * afterwards what was asked of it. A second test covers the poster's time, a cancelled export and
 * a loader that throws.
 */
#include "DozudOru/talk/media/TalkDraftItem.h"
#include "DozudOru/talk/media/TalkMediaPrep.h"
#include "l10n/engine/L10n.h"
#include "testing/RunTask.h"
#include "testing/TempDir.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <variant>

namespace talk_video_draft_test {

using Phase = TalkDraftItem::Phase;

// A transcoder whose answers the test sets: the length, and what each
// export does in turn (write that many bytes, or fail).
class ScriptedTranscoder final : public VideoTranscoder {
public:
    // The two outcomes throw different exceptions, because preparation treats them differently: a
    // failure may fall back to the source, while a cancellation ends without a failure text.
    enum class Export { fail, cancel };
    using Step = std::variant<qint64, Export>;

    bool available() const override { return encoders; }
    QCoro::Task<std::optional<double>> duration(QString) override { co_return length; }
    QCoro::Task<QImage> frame(QString, double seconds, int maxPixels) override
    {
        // Recorded so that a test can check which moment and size were asked for; the returned
        // picture is always the same 8×8 image.
        frameAt = seconds;
        frameLimit = maxPixels;
        co_return QImage(8, 8, QImage::Format_RGB32);
    }
    QCoro::Task<> compress(QString, QString output, Preset preset, Progress progress, CancelFlag) override
    {
        // Noted before the outcome is decided, so failed and cancelled exports count as tried too.
        tried.append(preset.maxWidth);
        // Once the script is used up, an export writes a single byte.
        const Step step = steps.isEmpty() ? Step(qint64(1)) : steps.takeFirst();
        if (std::holds_alternative<Export>(step)) {
            if (std::get<Export>(step) == Export::cancel)
                throw Cancelled();
            throw Failed();
        }
        progress(0.5);
        QFile file(output);
        file.open(QIODevice::WriteOnly);
        // Only the number of bytes matters to these tests, so the output is filler and not a
        // playable video.
        file.write(QByteArray(std::get<qint64>(step), 'v'));
        co_return;
    }
    QCoro::Task<> join(QList<QString>, QString) override { throw Failed(); }

    bool encoders = true;
    std::optional<double> length;
    QList<Step> steps;
    QList<int> tried;
    // Starts at a time that no frame request should use, which tells "never asked" from a request
    // for second 0.
    double frameAt = -1;
    int frameLimit = 0;
};

class TalkVideoDraftTest : public ::testing::Test {
protected:
    // The expected texts are English, so the language is fixed here instead of being left to the
    // machine.
    void SetUp() override { L10n::configure(QStringLiteral("en"), {}); }

    // A picked movie of `bytes` bytes named `name` in the test's folder.
    QString movie(const QString& name, qint64 bytes)
    {
        const QString path = QDir(folder.path()).filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(QByteArray(bytes, 'm'));
        return path;
    }

    TempDir folder;
    // Shared with each draft and reused by all cases of a test, so its script and records must be
    // reset for each case.
    std::shared_ptr<ScriptedTranscoder> transcoder = std::make_shared<ScriptedTranscoder>();
};

TEST_F(TalkVideoDraftTest, PresetsLimitsAndFallbacks)
{
    // 1 << 20 is 1,048,576 bytes. An output of exactly mb passes a 1 MB limit and mb + 1 does not.
    constexpr qint64 mb = 1 << 20;
    using Export = ScriptedTranscoder::Export;
    struct Case {
        const char* name;
        bool encoders;
        std::optional<double> length;
        QList<ScriptedTranscoder::Step> steps;
        QString source;
        qint64 sourceBytes;
        qint64 limitMb;
        // What comes out.
        QList<int> tried;
        std::optional<QString> failure;
        QString draftName;
        QString mime;
        bool sendsSource;
    };
    // Length picks the first frame: up to 90 seconds start at 1280, 91 start at 960, and an
    // unknown length starts at 1280. Each output over the limit moves on to the next smaller
    // frame, so three of mb + 1 try 1280, 960 and 640 and then fail. A failed export tries no
    // smaller frame: the source is sent if it fits, and otherwise the draft is refused. A source
    // sent as it is keeps its own type, and "clip", which has no extension, becomes video.mov.
    const QList<Case> cases{
        {"fits with the largest frame", true, 10, {qint64(100)}, "a.mov", 10, 1, {1280}, {}, "video.mp4", "video/mp4", false},
        {"exactly the limit is accepted", true, 10, {mb}, "a.mov", 10, 1, {1280}, {}, "video.mp4", "video/mp4", false},
        {"90 seconds start with 1280×720", true, 90, {qint64(5)}, "a.mov", 10, 1, {1280}, {}, "video.mp4", "video/mp4", false},
        {"91 seconds start with 960×540", true, 91, {qint64(5)}, "a.mov", 10, 1, {960}, {}, "video.mp4", "video/mp4", false},
        {"unknown length tries every frame", true, std::nullopt, {mb + 1, mb + 1, mb + 1}, "a.mov", 10, 1,
         {1280, 960, 640}, "The video is over 1 MB even after compression and wasn’t added", "video.mp4", "video/mp4", false},
        {"a smaller frame fits", true, 10, {mb + 1, qint64(7)}, "a.mov", 10, 1, {1280, 960}, {}, "video.mp4", "video/mp4",
         false},
        {"a failed export sends a source that fits", true, 10, {Export::fail}, "clip", 10, 1, {1280}, {}, "video.mov",
         "video/quicktime", true},
        {"no encoder sends the source as it is", false, 10, {}, "clip.webm", 10, 1, {}, {}, "video.webm", "video/webm", true},
        {"a failed export with a large source", true, 10, {Export::fail}, "a.mov", 10, 0, {1280},
         "“video.mp4” is over 0 MB and wasn’t added", "video.mp4", "video/mp4", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        transcoder->encoders = c.encoders;
        transcoder->length = c.length;
        transcoder->steps = c.steps;
        // The list would otherwise still hold the frames of the case before.
        transcoder->tried.clear();
        // Written anew for each case, since several share the name a.mov and the one before has
        // deleted its file.
        const QString source = movie(c.source, c.sourceBytes);
        const auto draft = TalkDraftItem::video(c.limitMb, [source] { return source; }, transcoder);
        const bool ready = runTask(draft->prepared());
        QCoreApplication::processEvents();
        EXPECT_EQ(transcoder->tried, c.tried);
        EXPECT_EQ(ready, !c.failure);
        EXPECT_EQ(draft->failure(), c.failure);
        EXPECT_EQ(draft->name(), c.draftName);
        EXPECT_EQ(draft->mime(), c.mime);
        // An unknown length reads as 0 seconds.
        EXPECT_EQ(draft->seconds(), c.length.value_or(0));
        EXPECT_FALSE(draft->thumbnail().isNull());
        // The source is sent, or else gone.
        EXPECT_EQ(QFile::exists(source), c.sendsSource);
        if (ready) {
            EXPECT_EQ(draft->phase(), Phase::ready());
            ASSERT_TRUE(draft->path());
            // Where the source is sent, the draft points at the picked file itself and not at a
            // copy.
            EXPECT_EQ(*draft->path() == source, c.sendsSource);
            EXPECT_EQ(draft->size(), QFileInfo(*draft->path()).size());
            EXPECT_LE(draft->size(), TalkMediaPrep::limitBytes(c.limitMb));
            // Discarding deletes the draft's file, so a source that was sent as it is disappears
            // here; in the other cases it is gone already.
            draft->discard();
            EXPECT_FALSE(QFile::exists(source));
        } else {
            EXPECT_EQ(draft->phase(), Phase::failed());
            EXPECT_FALSE(draft->path());
        }
    }
}

TEST_F(TalkVideoDraftTest, PosterTimeAndCancellation)
{
    // The expected times match the smaller of 0.1 seconds and half the length: 10 gives 0.1, while
    // 0.1 gives 0.05, so the moment stays inside a very short clip. An unknown length takes the
    // first frame.
    const QList<QPair<std::optional<double>, double>> times{{10, 0.1}, {0.1, 0.05}, {std::nullopt, 0}};
    for (const auto& [length, at] : times) {
        transcoder->length = length;
        const TalkMediaPrep::VideoPoster poster = runTask(TalkMediaPrep::videoThumbnail(transcoder, movie("p.mov", 1)));
        EXPECT_DOUBLE_EQ(transcoder->frameAt, at);
        EXPECT_EQ(transcoder->frameLimit, 480);
        EXPECT_DOUBLE_EQ(poster.seconds, length.value_or(0));
    }

    // A cancelled export leaves the phase as it was and no file behind.
    transcoder->length = 10;
    transcoder->steps = {ScriptedTranscoder::Export::cancel};
    const QString source = movie("c.mov", 10);
    const auto draft = TalkDraftItem::video(1, [source] { return source; }, transcoder);
    EXPECT_FALSE(runTask(draft->prepared()));
    EXPECT_EQ(draft->phase(), Phase::preparing(0));
    EXPECT_FALSE(draft->failure());
    // The picked file is removed after a cancellation as well, although nothing was sent.
    EXPECT_FALSE(QFile::exists(source));

    // A loader that fails: "not added".
    const auto broken = TalkDraftItem::video(1, []() -> QString { throw std::runtime_error("gone"); }, transcoder);
    EXPECT_FALSE(runTask(broken->prepared()));
    // The loader threw before it gave a path, so the text uses the draft's default name.
    EXPECT_EQ(broken->failure(), QStringLiteral("Couldn’t add “video.mp4”"));
}

}  // namespace talk_video_draft_test
