/*
 * Drives a talk composer model without a window and checks what leaves it: signals for text and
 * for files, questions to the chat AI, and edits sent over a scripted service. The fixture owns
 * the model and two lists that its signal handlers fill, and watch() has to connect them before a
 * send whose result a test reads there. Sends are coroutines, so the tests run them through
 * runTask and look at the model's state afterwards. The places where the model asks the outside,
 * such as the draft reader and the AI asker, are lambdas over local variables, so a test changes a
 * variable between steps to change the answer.
 */
#include "DozudOru/talk/composer/TalkComposerModel.h"
#include "DozudOru/talk/media/TalkDraftItem.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "api/client/JsonReader.h"
#include "l10n/generated/Talk.h"

#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

namespace talk_composer_model_test {

using namespace app_data_fixture;
using Components::Schemas::SendTalkMessageBody;
using Components::Schemas::TalkAiState;
using Components::Schemas::TalkMessage;
using Components::Schemas::TalkThread;
using Outcome = TalkComposerModel::AiAskOutcome;

// The JSON holds just the part a test cares about, since the identity fields are inserted after
// parsing and replace keys of the same name. Messages made here therefore differ by id and body,
// while thread, author and time stay the same.
TalkMessage message(const QString& id, const char* json = R"({"text":"hello"})")
{
    QJsonObject object = JsonReader::parse(json).toObject();
    object.insert("id", id);
    object.insert("threadId", "t");
    object.insert("seq", 1);
    object.insert("authorId", "me");
    object.insert("authorName", "Me");
    object.insert("createdAt", "2025-03-01T10:00:00Z");
    return TalkMessage::fromJson(object);
}

// Enabled and ready together, which the tests below rely on for a text that names the chat AI to
// reach the asker.
TalkAiState aiOn()
{
    return TalkAiState::fromJson(JsonReader::parse(
        R"({"enabled":true,"ready":true,"source":"platform","speech":false,"remainingUser":3,"remainingChat":9,
            "keyConfigured":false})"));
}

class TalkComposer : public ::testing::Test {
protected:
    // Expected texts such as "@Vovuvado" are written in English, so the language is fixed before
    // each test.
    void SetUp() override { L10n::configure(QStringLiteral("en"), {}); }

    TalkComposerModel model;
    // Both lists stay empty until watch() has been called, so a test without it can't read
    // anything from them.
    QList<SendTalkMessageBody> sent;
    QList<QStringList> files;

    // An attachment without a file of its own.
    static std::shared_ptr<TalkDraftItem> draft(const QString& name)
    {
        // The item is put in the ready phase by hand, so a send has no preparation to wait for.
        auto item = std::make_shared<TalkDraftItem>(name, QStringLiteral("image/png"), TalkDraftItem::Kind::image);
        item->setPhase(TalkDraftItem::Phase::ready());
        return item;
    }

    void watch()
    {
        QObject::connect(&model, &TalkComposerModel::sendTextRequested, [this](const SendTalkMessageBody& body) {
            sent << body;
        });
        QObject::connect(&model, &TalkComposerModel::sendFilesRequested,
                         [this](const TalkComposerModel::Attachments& picked, const std::optional<QString>& text,
                                const std::optional<QString>& reply) {
                             QStringList names;
                             for (const auto& item : picked)
                                 names << item->name();
                             // One send becomes one flat row: the file names, then the text, then
                             // the reply's id, with "-" for an absent value. "a.png" sent with
                             // "look" and no reply gives {"a.png", "look", "-"}.
                             files << (names + QStringList{text.value_or("-"), reply.value_or("-")});
                         });
    }
};

TEST_F(TalkComposer, TextLeavesTrimmedWithItsReplyAndEmptiesTheComposer)
{
    watch();
    // Whitespace alone is not a message: nothing is sent, and the text is left exactly as typed.
    model.setText("  \n");
    runTask(model.send());
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(model.text(), "  \n");

    // Trimming touches the ends only, so the blank line between the two words has to survive.
    model.setText("\n\nfirst\n\nsecond \n");
    model.setReplyTo(message("r"));
    runTask(model.send());
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].text, "first\n\nsecond");
    EXPECT_EQ(sent[0].replyTo, "r");
    // 36 characters is the length of a UUID written with hyphens and without braces; the next
    // check wants its letters in capitals.
    EXPECT_EQ(sent[0].clientId.size(), 36);
    EXPECT_EQ(sent[0].clientId, sent[0].clientId.toUpper());
    EXPECT_TRUE(model.text().isEmpty());
    EXPECT_FALSE(model.replyTo());
}

TEST_F(TalkComposer, FilesLeaveWithTheTextEvenWhenItAddressesTheChatAi)
{
    watch();
    model.setAi(aiOn());
    int asked = 0;
    // The counter proves a negative: with a file attached, a text that names the chat AI must not
    // reach the asker at all.
    model.setAiAsker([&asked](QString) -> QCoro::Task<Outcome> {
        ++asked;
        co_return Outcome::Asked;
    });
    model.addAttachment(draft("a.png"));
    model.setText("@vovuvado look");
    runTask(model.send());
    EXPECT_EQ(asked, 0);
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(files[0], (QStringList{"a.png", "@vovuvado look", "-"}));
    EXPECT_TRUE(model.attachments().isEmpty());

    // The first send emptied the composer, so this one has no text. The "-" shows that the text
    // arrives as an absent optional, because an empty string would show as "".
    model.addAttachment(draft("b.png"));
    runTask(model.send());
    EXPECT_EQ(files[1], (QStringList{"b.png", "-", "-"}));
}

TEST_F(TalkComposer, QuestionsToTheChatAiTakeTheirWayByOutcome)
{
    watch();
    model.setAi(aiOn());
    Outcome next = Outcome::Refused;
    QStringList questions;
    // Runs inside the asker, before the outcome is returned, and so stands for what the user does
    // while the question is still under way.
    std::function<void()> meanwhile;
    model.setAiAsker([&](QString body) -> QCoro::Task<Outcome> {
        questions << body;
        if (meanwhile)
            meanwhile();
        co_return next;
    });
    // Counts over the whole test, so the single reload expected at the end also shows that the
    // refused and the not-asked sends requested none.
    QSignalSpy reloads(&model, &TalkComposerModel::reloadRequested);
    model.setText("@Vovuvado plan my day");
    runTask(model.send());
    EXPECT_EQ(model.text(), "@Vovuvado plan my day"); // refused: nothing changes
    // Not asked: the text leaves as a reply to the message answered when
    // the send began, whatever was chosen while the chat AI was asked.
    next = Outcome::NotAsked;
    // The refused question is still in the composer, so only the reply is set before this send.
    model.setReplyTo(message("a"));
    meanwhile = [&] { model.setReplyTo(message("b")); };
    runTask(model.send());
    meanwhile = nullptr;
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].text, "@Vovuvado plan my day");
    EXPECT_EQ(sent[0].replyTo, std::optional<QString>("a"));
    next = Outcome::Asked;
    model.setText("@vovuvado again");
    runTask(model.send());
    // Still the one message from the step before: a question that was asked doesn't leave as an
    // ordinary message too.
    EXPECT_EQ(sent.size(), 1);
    EXPECT_TRUE(model.text().isEmpty());
    EXPECT_EQ(reloads.count(), 1);
    EXPECT_EQ(questions.size(), 3);
}

TEST_F(TalkComposer, CancellingAnEditBringsTheKeptDraftBack)
{
    // The reader looks at these variables when it is called, which lets one reader answer with
    // nothing, with a draft or with an exception as the test goes on.
    std::optional<TalkComposerModel::Draft> kept;
    bool unreadable = false;
    model.setDraftReader([&]() -> std::optional<TalkComposerModel::Draft> {
        if (unreadable)
            throw std::runtime_error("bad json");
        return kept;
    });
    QStringList failures;
    QObject::connect(&model, &TalkComposerModel::failed, [&](const QString& text) { failures << text; });

    model.setText("my draft");
    model.setReplyTo(message("a"));
    model.cancelContext(); // a reply: only the target goes
    EXPECT_EQ(model.text(), "my draft");
    EXPECT_FALSE(model.replyTo());

    // Starting the edit replaces "my draft" in the composer. The reader has nothing to give back,
    // so cancelling leaves the composer empty instead of keeping the old message's text.
    model.startEdit(message("e", R"({"text":"old text"})"));
    EXPECT_EQ(model.text(), "old text");
    model.cancelContext(); // nothing kept: empty composer, no reply
    EXPECT_TRUE(model.text().isEmpty());
    EXPECT_FALSE(model.editing());

    kept = TalkComposerModel::Draft{"kept", message("b")};
    model.startEdit(message("e"));
    model.cancelContext();
    EXPECT_EQ(model.text(), "kept");
    ASSERT_TRUE(model.replyTo());
    EXPECT_EQ(model.replyTo()->id, "b");

    // When the reader throws, the model still leaves the edit but keeps the edited text and
    // reports a failure, so the words on screen are not lost.
    unreadable = true;
    model.startEdit(message("e", R"({"text":"edited"})"));
    model.cancelContext();
    EXPECT_EQ(model.text(), "edited");
    EXPECT_FALSE(model.editing());
    EXPECT_EQ(failures.last(), L10n::Talk::Info::failed());

    // A stash that cannot keep the draft stops the edit.
    model.setDraftStash([] { return false; });
    model.startEdit(message("x", R"({"text":"other"})"));
    EXPECT_FALSE(model.editing());
}

TEST_F(TalkComposer, AnEditGoesToTheServiceAndStaysOnFailure)
{
    ScriptedService service;
    ZazorClient client = ZazorClient(testConfig(), nullptr).onDevice(service.transport());
    model.setClientSource([&client] { return client; });
    QStringList failures;
    QObject::connect(&model, &TalkComposerModel::failed, [&](const QString& text) { failures << text; });
    // The service has no route for this edit yet, so the first send fails. The edit and its text,
    // trailing space included, must stay for another try.
    model.startEdit(message("e", R"({"text":"old"})"));
    model.setText("new text ");
    runTask(model.send());
    EXPECT_EQ(failures.last(), L10n::Talk::sendFailed());
    EXPECT_TRUE(model.editing());
    EXPECT_EQ(model.text(), "new text ");

    // Routes are keyed by method and path, the path ending in the edited message's id. The body is
    // checked here because trimming applies to what is sent, not to the text kept after the
    // failure.
    service.routes.insert("PATCH /api/v1/talk/messages/e", [](const ZazorClient::Request& request) {
        EXPECT_EQ(JsonReader::parse(request.body.value_or(QByteArray())).toObject().value("text").toString(), "new text");
        return ZazorClient::Response{200, R"({"id":"e","threadId":"t","seq":1,"authorId":"me","authorName":"Me",
            "text":"new text","createdAt":"2025-03-01T10:00:00Z"})"};
    });
    QSignalSpy reloads(&model, &TalkComposerModel::reloadRequested);
    runTask(model.send());
    EXPECT_FALSE(model.editing());
    EXPECT_TRUE(model.text().isEmpty());
    EXPECT_EQ(reloads.count(), 1);
}

TEST_F(TalkComposer, ReplyingToTheChatAiAddressesIt)
{
    model.setAi(aiOn());
    model.setText("thanks");
    // The "ai" object is what marks the message as the chat AI's answer. Its name is put before
    // the words already typed, and the second reply changes the target without adding the name
    // again.
    model.startReply(message("a", R"({"text":"answer","ai":{"provider":"p","model":"m"}})"));
    EXPECT_EQ(model.text(), "@Vovuvado thanks");
    model.startReply(message("b", R"({"text":"again","ai":{"provider":"p","model":"m"}})"));
    EXPECT_EQ(model.text(), "@Vovuvado thanks");
    EXPECT_EQ(model.replyTo()->id, "b");
}

}  // namespace talk_composer_model_test
