/*
 * Plays voice notes and gathers gallery pictures of one conversation, with a player that makes no
 * sound and a fetch that answers fixed bytes. The fixture hangs a TalkVoicePlayback and the
 * recording fetch on the model's media part. Each fixture test hands messages to the model, starts
 * a note through media(), and reads back the playback's id, the fetched keys and the
 * cancellations. The playback is separate from the model, so a note can outlive its conversation.
 * The gallery rules need none of this and run on a static function over plain message lists.
 */
#include "DozudOru/talk/TalkVoicePlayback.h"
#include "DozudOru/talk/conversation/TalkThreadMedia.h"
#include "DozudOru/talk/conversation/TalkThreadModel.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "testing/WaitFor.h"

#include <QtCore/QJsonArray>
#include <QtTest/QTest>

namespace talk_thread_media_test {

using namespace app_data_fixture;
using Components::Schemas::TalkFile;
using Components::Schemas::TalkMessage;

QJsonObject fileJson(const QString& id, const char* kind)
{
    return QJsonObject{{"id", id}, {"name", id + ".bin"}, {"mime", "application/octet-stream"}, {"kind", kind},
                       {"size", 10}};
}

// A message; `extra` adds or replaces fields.
QJsonObject messageJson(qint64 seq, const QJsonObject& extra = {})
{
    // The creation time is nine o'clock plus one minute per seq, so seq 3 is dated 09:03 and the
    // times run in the same order as the numbers.
    QJsonObject made{{"id", QStringLiteral("m%1").arg(seq)},
                     {"threadId", "t1"},
                     {"seq", seq},
                     {"authorId", "u2"},
                     {"authorName", "Ann"},
                     {"createdAt", QDateTime(QDate(2025, 3, 2), QTime(9, 0), QTimeZone::utc()).addSecs(seq * 60).toString(Qt::ISODate)}};
    // QJsonObject::insert overwrites an existing key, so `extra` wins over the defaults above.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        made.insert(it.key(), it.value());
    return made;
}

QJsonObject voice(const QString& fileId, bool video = false)
{
    // The file's kind stays "audio" for a video note too. What sets the two apart is the "video"
    // flag, which is left out, not set to false, for a plain note.
    QJsonObject payload{{"file", fileJson(fileId, "audio")}, {"seconds", 3}};
    if (video)
        payload.insert("video", true);
    return QJsonObject{{"voice", payload}};
}

TalkMessage message(const QJsonObject& json)
{
    return TalkMessage::fromJson(json);
}

// Plays nothing; the test ends a note by moving it to its end.
class SilentPlayer : public TalkMediaPlayer {
public:
    void play(double value) override { rate_ = value; }
    void pause() override { rate_ = 0; }
    void setRate(double value) override { rate_ = value; }
    void setVolume(double) override {}
    void seek(double seconds) override { at = seconds; }
    double duration() const override { return 10; }
    double position() const override { return at; }
    double rate() const override { return rate_; }
    bool failed() const override { return false; }
    QImage frame() const override { return {}; }

    double at = 0;
    double rate_ = 0;
};

class TalkThreadMediaTest : public AppDataTest {
protected:
    void SetUp() override
    {
        AppDataTest::SetUp();
        data = account(QStringLiteral("acc1"));
        // Ownership of the stub goes to the playback with the return. `player` only observes it,
        // and doubles as the sign that a note's file has arrived and its player was made.
        playback = std::make_unique<TalkVoicePlayback>([this](const QString&) {
            auto made = std::make_unique<SilentPlayer>();
            player = made.get();
            return made;
        });
        playback->setTemporaryFolder(folder.path());
        model = std::make_unique<TalkThreadModel>(*data, QStringLiteral("t1"));
        model->media().setPlayback(*playback);
        // Keys have the form "m1/f1", message id before file id, so a test can tell whose file was
        // fetched. The cancellation is kept under the same key, since its presence differs between
        // the note that plays and the one read ahead.
        model->media().setFetch([this](QString messageId, QString fileId,
                                       TalkVoicePlayback::Cancellation cancellation) -> QCoro::Task<QByteArray> {
            fetched << messageId + QLatin1Char('/') + fileId;
            cancellations.insert(fetched.last(), cancellation);
            co_return QByteArray("bytes");
        });
    }
    void TearDown() override
    {
        // The model holds references to both the playback and the account data, so it goes first,
        // and the base fixture is taken down last.
        model.reset();
        playback.reset();
        data.reset();
        AppDataTest::TearDown();
    }

    std::unique_ptr<AppData> data;
    std::unique_ptr<TalkVoicePlayback> playback;
    std::unique_ptr<TalkThreadModel> model;
    SilentPlayer* player = nullptr;
    QStringList fetched;
    // The cancellation each fetch was handed.
    QHash<QString, TalkVoicePlayback::Cancellation> cancellations;
};

TEST_F(TalkThreadMediaTest, VoiceNotesPlayOnIntoTheNextWhoseFileIsFetchedAhead)
{
    QJsonObject deleted = messageJson(3, voice("f3"));
    deleted.insert("deletedAt", "2025-03-02T10:00:00Z");
    const QList<TalkMessage> messages{message(messageJson(1, voice("f1"))), message(messageJson(2, voice("f2", true))),
                                      message(deleted), message(messageJson(4, {{"text", "hi"}})),
                                      message(messageJson(5, voice("f5")))};
    model->setMessages(messages);

    // Of the notes after m1, m2 is a video note, m3 is deleted and m4 is a text, so the next one
    // to play is m5, and its file f5 is asked for while m1 starts.
    model->media().playVoice(messages[0]);
    EXPECT_EQ(playback->id(), QStringLiteral("m1"));
    EXPECT_EQ(playback->owner(), QStringLiteral("acc1"));
    // The video note and the deleted note are passed over.
    ASSERT_TRUE(QTest::qWaitFor([&] { return player != nullptr; }, eventWaitMs));
    EXPECT_TRUE(fetched.contains("m5/f5"));
    EXPECT_TRUE(fetched.contains("m1/f1"));
    // What plays can be ended by the player; the fetch ahead runs to its end.
    EXPECT_TRUE(cancellations.value("m1/f1"));
    EXPECT_FALSE(cancellations.value("m5/f5"));

    // The note ends: the next voice note plays.
    player->at = 10;
    // A position equal to the stub's duration of 10 together with a rate of 0 is how a finished
    // note looks. The poll below makes the playback notice it and move on.
    player->rate_ = 0;
    playback->poll();
    EXPECT_EQ(playback->id(), QStringLiteral("m5"));

    // A video note plays alone; a deleted note and a text do nothing.
    fetched.clear();
    model->media().playVoice(messages[1]);
    EXPECT_EQ(playback->id(), QStringLiteral("m2"));
    EXPECT_TRUE(playback->video());
    // The whole list is compared, so a file fetched ahead after the video note would fail here.
    EXPECT_TRUE(QTest::qWaitFor([&] { return fetched == QStringList{"m2/f2"}; }, eventWaitMs)) << fetched.join(' ').toStdString();
    model->media().playVoice(messages[2]);
    model->media().playVoice(messages[3]);
    EXPECT_EQ(playback->id(), QStringLiteral("m2"));
}

// A note goes on once its conversation is closed, for the chat list's bar
// to pause and stop, and still loads when its file comes after the close.
TEST_F(TalkThreadMediaTest, ANoteGoesOnUnderTheListsBarOnceItsConversationCloses)
{
    const QList<TalkMessage> messages{message(messageJson(1, voice("f1"))), message(messageJson(2, voice("f2")))};
    model->setMessages(messages);
    model->media().playVoice(messages[0]);
    ASSERT_EQ(playback->id(), QStringLiteral("m1"));
    // The model goes before the wait for the player, so the load has to finish without it.
    model.reset();
    EXPECT_EQ(playback->id(), QStringLiteral("m1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return player != nullptr; }, eventWaitMs));
    EXPECT_TRUE(fetched.contains("m1/f1"));
    playback->stop();
    EXPECT_FALSE(playback->id());
}

TEST(TalkThreadMediaRules, TheGalleryHoldsThePicturesOnScreenFromTheTappedOne)
{
    const QJsonArray media{fileJson("a", "image"), fileJson("doc", "file"), fileJson("b", "video")};
    QJsonObject deleted = messageJson(2, {{"files", QJsonArray{fileJson("gone", "image")}}});
    deleted.insert("deletedAt", "2025-03-02T10:00:00Z");
    const QList<TalkMessage> rows{message(messageJson(1, {{"files", media}})), message(deleted),
                                  message(messageJson(3, {{"files", QJsonArray{fileJson("c", "image")}}}))};
    const auto ids = [](const TalkGalleryRequest& request) {
        QStringList out;
        for (const auto& item : request.items)
            out << item.messageId + QLatin1Char('/') + item.file.id;
        return out;
    };
    struct Case {
        QString messageId;
        TalkFile file;
        QStringList items;
        int start;
    };
    const auto file = [](const char* id, const char* kind) { return TalkFile::fromJson(fileJson(id, kind)); };
    // The gallery joins images and videos of all rows and leaves out the plain file and the
    // deleted message: m1/a, m1/b, m3/c. `start` is the tapped one's index, so b gives 1 and c
    // gives 2. A tapped file that is not in that list, such as "gone" or "doc", is shown alone at
    // index 0.
    const Case cases[] = {
        {"m1", file("b", "video"), {"m1/a", "m1/b", "m3/c"}, 1},
        {"m3", file("c", "image"), {"m1/a", "m1/b", "m3/c"}, 2},
        {"m2", file("gone", "image"), {"m2/gone"}, 0},
        {"m1", file("doc", "file"), {"m1/doc"}, 0},
    };
    for (const Case& c : cases) {
        const TalkGalleryRequest request = TalkThreadMedia::galleryRequest(rows, c.messageId, c.file);
        EXPECT_EQ(ids(request), c.items) << c.file.id.toStdString();
        EXPECT_EQ(request.start, c.start) << c.file.id.toStdString();
    }
}

}  // namespace talk_thread_media_test
