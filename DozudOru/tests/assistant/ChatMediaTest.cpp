/*
 * Checks how a chat shows and plays its media: voice messages, the user's menu and bubble, a
 * reply's error, and attached pictures. The fixture builds an account, an assistant model on it,
 * and one TalkVoicePlayback that the voice views and rows of a test share. Tests of rows pass
 * these on through context(), make a message, click or redraw, call settle(), and then read the
 * player or the child widgets. Widgets are looked up by type or object name, so renaming such an
 * object breaks the lookup.
 */
#include "DozudOru/assistant/AssistantModel.h"
#include "DozudOru/assistant/view/AssistantVoiceMessage.h"
#include "DozudOru/assistant/view/ChatFileView.h"
#include "DozudOru/assistant/view/ChatMessageRow.h"
#include "DozudOru/talk/TalkVoicePlayback.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "DozudOru/tests/FakeMediaPlayer.h"
#include "platform/async/CopyOf.h"
#include "store/LocalStore.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QAction>
#include <QtGui/QTextDocument>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QToolButton>

#include <cmath>

namespace chat_media_test {

using namespace app_data_fixture;

// The chat's voice messages play through a player of the test's own whose
// media plays nothing; its files go to the test's folder.
class ChatMediaTest : public AppDataTest {
protected:
    std::unique_ptr<AppData> data;
    std::unique_ptr<AssistantModel> model;
    // The voice views in a test are built on this one player, so a click in one can be seen in
    // another.
    std::unique_ptr<TalkVoicePlayback> playback;

    void SetUp() override
    {
        AppDataTest::SetUp();
        data = account();
        model = std::make_unique<AssistantModel>(*data, client());
        // The factory is called with a file's path, so the playback has written the recording to
        // disk before a player exists. That is what lets played() read it back.
        playback = std::make_unique<TalkVoicePlayback>(
            [](const QString& file) { return std::make_unique<FakeMediaPlayer>(file); });
        playback->setTemporaryFolder(folder.filePath(QStringLiteral("played")));
        QDir().mkpath(folder.filePath(QStringLiteral("played")));
    }
    void TearDown() override
    {
        // Goes in the reverse order of SetUp: the model was built on *data, so it has to go before
        // the data does.
        playback.reset();
        model.reset();
        data.reset();
        AppDataTest::TearDown();
    }

    // Makes a loader that hands over fixed bytes. The coroutine reads the captured content without
    // ever suspending, so it does not depend on the closure living on after the call.
    static TalkVoicePlayback::Loader bytes(QByteArray content)
    {
        return [content](TalkVoicePlayback::Cancellation) -> QCoro::Task<QByteArray> { co_return content; };
    }
    // Reads back the file the player holds, which tells the tests which source won. No file and a
    // file that cannot be opened both give an empty array, so either one fails a comparison with
    // real content.
    QByteArray played() const
    {
        if (!playback->file())
            return {};
        QFile file(*playback->file());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The context holds bare pointers to the fixture's objects and a callback on the fixture
    // itself, so rows made with it must be gone before TearDown.
    AssistantChatContext context()
    {
        AssistantChatContext made;
        made.data = data.get();
        made.client = [this] { return client(); };
        made.playback = playback.get();
        return made;
    }
    // The recording's id is a1 and the chat is c1, which together give the path /chats/c1/files/a1
    // that the tests script on the service.
    static ChatMessage spoken(const QString& id)
    {
        ChatMessage message = ChatMessage::make(id, QStringLiteral("c1"), QStringLiteral("user"), QStringLiteral("Buy milk"),
                                                QDateTime::currentDateTimeUtc());
        message.audio = Components::Schemas::AiChatMessage::AudioPayload{QStringLiteral("a1")};
        return message;
    }
};

// Every view of one message shows the player's state; another chat's
// message of the same id is another recording. A call stops and holds the
// recording, and leaving the screen stops it.
TEST_F(ChatMediaTest, AVoiceMessageFollowsTheOnePlayerAndGivesWayToCalls)
{
    // Two views share both chat and message id; the third shares only the message id, so a player
    // that compared message ids alone would mark it as current too.
    AssistantVoiceMessage first(QStringLiteral("c1"), QStringLiteral("m1"), QStringLiteral("Buy milk"), bytes("voice"), *playback);
    AssistantVoiceMessage same(QStringLiteral("c1"), QStringLiteral("m1"), QStringLiteral("Buy milk"), bytes("voice"), *playback);
    AssistantVoiceMessage elsewhere(QStringLiteral("c2"), QStringLiteral("m1"), QString(), bytes("other"), *playback);
    first.show();
    first.playButton()->click();
    settle();
    EXPECT_TRUE(first.isCurrent());
    EXPECT_TRUE(same.isCurrent());
    EXPECT_FALSE(elsewhere.isCurrent());
    // This view was never clicked: its button offers a pause because it follows the shared player,
    // not its own click.
    EXPECT_EQ(same.playButton()->accessibleName(), QStringLiteral("Pause video"));
    EXPECT_EQ(elsewhere.playButton()->accessibleName(), QStringLiteral("Play video"));
    EXPECT_EQ(elsewhere.progressBar()->value(), 0);
    EXPECT_TRUE(playback->file()->endsWith(QStringLiteral(".wav")));
    EXPECT_EQ(playback->author(), QStringLiteral("You"));

    EXPECT_FALSE(first.findChild<QLabel*>(QStringLiteral("assistant.voice.text"))->isVisibleTo(&first));
    first.transcriptButton()->click();
    EXPECT_TRUE(first.findChild<QLabel*>(QStringLiteral("assistant.voice.text"))->isVisibleTo(&first));

    // An id means that a call is running, and std::nullopt below means that it has ended.
    first.callChanged(QStringLiteral("call-1"));
    EXPECT_FALSE(playback->id().has_value()) << "a call that begins stops the recording";
    // During the call no recording starts; once it ends, one plays again.
    EXPECT_FALSE(first.playButton()->isEnabled());
    // QAbstractButton::click() does nothing on a disabled button, so this confirms that the
    // disabled state really blocks a start.
    first.playButton()->click();
    settle();
    EXPECT_FALSE(first.isCurrent());
    first.callChanged(std::nullopt);
    EXPECT_TRUE(first.playButton()->isEnabled());
    first.playButton()->click();
    settle();
    // The check after hide() would pass with nothing playing, so the test stops here unless the
    // recording is running again.
    ASSERT_TRUE(first.isCurrent());
    first.hide();
    EXPECT_FALSE(playback->id().has_value()) << "leaving the chat stops it";
}

// A recording plays from the file kept on this computer, else from the
// bytes not saved yet, else from the service.
TEST_F(ChatMediaTest, ARowPlaysTheKeptRecordingThenTheUnsavedOneThenTheServices)
{
    service.answer("GET /api/v1/ai/chats/c1/files/a1", 200, "downloaded");
    const QString kept = LocalStore::assistantVoiceURL(data->userId(), QStringLiteral("c1"), QStringLiteral("m1"));
    // QFile::open() creates a file but not its folders, so the folder has to exist first.
    QDir().mkpath(QFileInfo(kept).absolutePath());
    QFile file(kept);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("stored");
    file.close();
    model->setUnsavedVoice(AssistantModel::UnsavedVoice{QStringLiteral("m1"), QByteArray("unsaved")});

    // Builds a new row for each try and compares what reached the player. The player is stopped
    // first because every row here has the same chat and message id: a recording still held would
    // make the new view current, and the click would not be a fresh start.
    const auto play = [&](const QByteArray& expected) {
        playback->stop();
        ChatMessageRow row(spoken(QStringLiteral("m1")), *model, context());
        row.show();
        auto* voice = row.findChild<AssistantVoiceMessage*>();
        ASSERT_NE(voice, nullptr);
        voice->playButton()->click();
        settle();
        EXPECT_EQ(played(), expected);
    };
    // All three sources exist at this point, and each step takes away the one that just won: the
    // file, then the unsaved bytes, until only the service is left.
    play("stored");
    QFile::remove(kept);
    play("unsaved");
    model->setUnsavedVoice(std::nullopt);
    play("downloaded");
}

// A row drawn again for the same message keeps its recording playing; the
// rows of a chat left go without hiding first, and the recording stops.
TEST_F(ChatMediaTest, LeavingTheChatStopsItsRecordingAndARedrawKeepsIt)
{
    service.answer("GET /api/v1/ai/chats/c1/files/a1", 200, "downloaded");
    QWidget chat;
    auto* row = new ChatMessageRow(spoken(QStringLiteral("m1")), *model, context(), &chat);
    chat.show();
    row->findChild<AssistantVoiceMessage*>()->playButton()->click();
    settle();
    // Without a recording running here, the final check that it stopped would prove nothing.
    ASSERT_TRUE(playback->id().has_value());
    ChatMessage edited = spoken(QStringLiteral("m1"));
    edited.text = QStringLiteral("Buy milk and bread");
    row->setMessage(edited);
    // Runs the deletions that deleteLater() has queued, so child widgets that the redraw dropped
    // this way are gone before the player is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(playback->id().has_value()) << "a redraw is no leaving";
    // The row is deleted while still shown, so the recording has to stop without a call to hide()
    // on the row.
    row->deleteLater();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(playback->id().has_value()) << "the chat's rows went and the recording played on";
}

// The user's menu offers Copy and Try again under one 44-point button; Try
// again waits while an answer runs. A reply's error stands in for its text.
TEST_F(ChatMediaTest, TheUsersMenuWaitsForTheAnswerAndAnErrorHidesTheReply)
{
    const ChatMessage asked = ChatMessage::make(QStringLiteral("m1"), QStringLiteral("c1"), QStringLiteral("user"),
                                                QStringLiteral("Plan my week"), QDateTime::currentDateTimeUtc());
    model->setMessages({asked});
    ChatMessageRow row(asked, *model, context());
    auto* menu = row.findChild<QToolButton*>(QStringLiteral("assistant.messageMenu"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->size(), QSize(44, 44));
    EXPECT_EQ(menu->accessibleName(), QStringLiteral("Copy, Try again"));
    // Looks the action up again at each call, because a pointer kept across setMessage() could
    // belong to a menu already replaced. With several matches the last one counts; with none the
    // result is null.
    const auto resend = [&row] {
        QAction* found = nullptr;
        for (QAction* action : row.findChildren<QAction*>(QStringLiteral("assistant.resend")))
            found = action;
        return found;
    };
    ASSERT_NE(resend(), nullptr);
    EXPECT_TRUE(resend()->isEnabled());
    model->setLive(AssistantModel::Live{asked.text, {}, std::nullopt});
    // The message is unchanged; handing it over again makes the row read the model's state after
    // setLive().
    row.setMessage(asked);
    EXPECT_FALSE(resend()->isEnabled());

    ChatMessage failed = ChatMessage::make(QStringLiteral("m2"), QStringLiteral("c1"), QStringLiteral("assistant"),
                                           QStringLiteral("Half an answer"), QDateTime::currentDateTimeUtc());
    // The message carries both a text and an error, so the missing reply widget below shows that
    // the error hides a text that does exist.
    failed.error = QStringLiteral("moderation_consent_required");
    model->setModerationMissing(true);
    AssistantChatContext withConsent = context();
    int cards = 0;
    // Stands in for the consent card and counts how often one is asked for. The counter is
    // captured by reference and is declared before the row, so it outlives it.
    withConsent.consent = [&cards](std::function<QCoro::Task<bool>()>) -> QWidget* {
        ++cards;
        return new QWidget;
    };
    ChatMessageRow reply(failed, *model, withConsent);
    EXPECT_EQ(reply.findChild<QWidget*>(QStringLiteral("assistant.reply")), nullptr);
    EXPECT_NE(reply.findChild<QLabel*>(QStringLiteral("assistant.error")), nullptr);
    EXPECT_EQ(cards, 1);
}

// The user's bubble takes the row's width, less the insets, before it wraps
// a long question, and its last line is never cut; a short one stays as
// wide as its words.
TEST_F(ChatMediaTest, TheUsersBubbleWrapsAtTheRowsWidthWithoutCuttingItsLastLine)
{
    const QString longQuestion = QStringLiteral("Could you look at the week ahead and tell me which of the evenings "
                                                "are still free, and then move the dentist to one of them, and remind "
                                                "me about it the day before in the morning?");
    struct Case {
        const char* name;
        QString text;
        int rowWidth;
        bool fillsTheRow;
    };
    for (const Case& c : {Case{"long in a wide row", longQuestion, 860, true},
                          Case{"long in a narrow row", longQuestion, 360, true},
                          Case{"short", QStringLiteral("Plan my week"), 860, false}}) {
        SCOPED_TRACE(c.name);
        const ChatMessage asked = ChatMessage::make(QStringLiteral("m1"), QStringLiteral("c1"), QStringLiteral("user"),
                                                    c.text, QDateTime::currentDateTimeUtc());
        QWidget chat;
        auto* row = new ChatMessageRow(asked, *model, context(), &chat);
        // The row's parent is never shown, so the test gives it a size itself, with the height the
        // row asks for at that width, and then activates the layout to place the children at once.
        row->setGeometry(0, 0, c.rowWidth, row->heightForWidth(c.rowWidth));
        row->layout()->activate();
        auto* bubble = row->findChild<QLabel*>(QStringLiteral("assistant.bubble"));
        ASSERT_NE(bubble, nullptr);
        // QRect::right() is left plus width minus one, hence the extra 1. In the 860 row the
        // bubble ends at 843; with the width of 780 checked below it starts at 64. The 360 row
        // gives 343 and 280.
        EXPECT_EQ(bubble->geometry().right(), c.rowWidth - 16 - 1) << "at the trailing inset";
        if (c.fillsTheRow)
            EXPECT_EQ(bubble->width(), c.rowWidth - 64 - 16);
        else
            EXPECT_LT(bubble->width(), 200);

        // Measures the same text apart from the label, with its font and inner width. The margin
        // is set to 0 because a QTextDocument has one by default, which would narrow the lines and
        // add height. The result is rounded up since a text height can be fractional while a
        // widget's cannot.
        QTextDocument laidOut;
        laidOut.setDocumentMargin(0);
        laidOut.setDefaultFont(bubble->font());
        laidOut.setPlainText(c.text);
        laidOut.setTextWidth(bubble->contentsRect().width());
        EXPECT_LE(std::ceil(laidOut.size().height()), bubble->contentsRect().height()) << "the last line is cut";
    }
}

// A picture comes when the view is shown; a failed fetch keeps the
// placeholder until the next showing. Any other file is never fetched.
TEST_F(ChatMediaTest, APictureReplacesItsPlaceholderAndADocumentIsNeverFetched)
{
    QImage picture(520, 260, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    int fetches = 0;
    bool fails = true;
    // Counts failed tries as well. An exception thrown in a coroutine is kept in its task and
    // rethrown where the task is awaited, so the view meets the failure there.
    const ChatFileView::Fetch fetch = [&](QString, QString) -> QCoro::Task<QByteArray> {
        ++fetches;
        if (fails)
            throw std::runtime_error("offline");
        co_return copyOf(png);
    };
    Components::Schemas::AiChatFile image;
    image.id = QStringLiteral("f1");
    image.name = QStringLiteral("photo.png");
    image.kind = Components::Schemas::AttachmentKind::image;
    ChatFileView view(QStringLiteral("c1"), image, fetch);
    view.show();
    settle();
    EXPECT_EQ(fetches, 1);
    EXPECT_FALSE(view.hasImage());
    EXPECT_EQ(view.sizeHint(), QSize(160, 120));
    fails = false;
    // A view that stays visible gets no new showing, so it is hidden first to bring on the second
    // try.
    view.hide();
    view.show();
    settle();
    EXPECT_EQ(fetches, 2);
    EXPECT_TRUE(view.hasImage());
    // The 520 by 260 picture comes out halved on both sides, which keeps its 2:1 shape.
    EXPECT_EQ(view.sizeHint(), QSize(260, 130));

    // Id and name stay the same, photo.png included, so the kind alone decides that nothing is
    // fetched and the count stays at 2.
    Components::Schemas::AiChatFile document = image;
    document.kind = Components::Schemas::AttachmentKind::file;
    ChatFileView chip(QStringLiteral("c1"), document, fetch);
    chip.show();
    settle();
    EXPECT_EQ(fetches, 2);
}

}  // namespace chat_media_test
