/*
 * These tests check which entries the message menu offers for a given message, thread, config, AI
 * state, pin list and user, and what choosing an entry then does. Small helpers build the inputs
 * from JSON, so a test spells out just the fields that matter to it. The first two tests look at
 * the entry list alone. The last two put the entries into a real QMenu, trigger them by string id,
 * and follow the effects into the composer, the clipboard, the emitted signals and the requests
 * recorded by a scripted service.
 */
#include "DozudOru/talk/composer/TalkComposerModel.h"
#include "DozudOru/talk/composer/TalkMessageActions.h"
#include "DozudOru/talk/composer/TalkMessageMenu.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "api/client/JsonReader.h"
#include "design-system/ui/ActionMenu.h"
#include "l10n/generated/Talk.h"
#include "testing/WaitFor.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace talk_message_menu_test {

using namespace app_data_fixture;
using Components::Schemas::TalkAiState;
using Components::Schemas::TalkConfig;
using Components::Schemas::TalkMessage;
using Components::Schemas::TalkThread;
using Kind = TalkMessageMenu::Kind;

// The fixed fields are inserted after parsing, so they win over the same keys in json; use json
// for content such as text, files or deletedAt. The id "m" and thread "t" also appear in the pin
// lists and request paths below.
TalkMessage message(const QString& author, const char* json = R"({"text":"hello"})")
{
    QJsonObject object = JsonReader::parse(json).toObject();
    object.insert("id", "m");
    object.insert("threadId", "t");
    object.insert("seq", 4);
    object.insert("authorId", author);
    object.insert("authorName", "Ann");
    object.insert("createdAt", "2025-03-01T10:00:00Z");
    return TalkMessage::fromJson(object);
}

// extra is pasted right before the closing brace, so it must be empty or start with a comma, as in
// ,"canManage":true.
TalkThread thread(const char* extra = "")
{
    return TalkThread::fromJson(JsonReader::parse(
        QStringLiteral(R"({"id":"t","kind":"group","title":"Team","members":[],"lastSeq":4,"readSeq":4,"unread":0,
            "muted":false,"canWrite":true,"canCall":true,"updatedAt":"2025-03-01T10:00:00Z"%1})")
            .arg(QString::fromUtf8(extra))
            .toUtf8()));
}

// Unlike in thread(), the comma already stands before the pasted part: flags must hold at least
// one field and must not start with a comma.
TalkAiState ai(const char* flags)
{
    return TalkAiState::fromJson(JsonReader::parse(
        QStringLiteral(R"({"enabled":true,"source":"platform","remainingUser":3,"remainingChat":9,
            "keyConfigured":false,%1})")
            .arg(QString::fromUtf8(flags))
            .toUtf8()));
}

// Every feature is switched on, so an entry missing under this config is missing because of the
// message, the thread or the AI state.
TalkConfig config()
{
    return TalkConfig::fromJson(JsonReader::parse(
        R"({"chats":true,"calls":true,"video":true,"direct":true,"files":true,"voice":true,"toItem":true,
            "fileMaxMb":20,"callMaxParticipants":8,"callMaxMinutes":60})"));
}

// Keeps the menu's order, so comparing with a whole list checks the sequence as well as the
// content.
QList<Kind> kinds(const TalkMessage& m, const TalkMessageMenu::Context& context)
{
    QList<Kind> out;
    for (const TalkMessageMenu::Entry& entry : TalkMessageMenu::entries(m, context))
        out << entry.kind;
    return out;
}

class TalkMessageMenuTest : public ::testing::Test {
protected:
    // Fixes the language to English, which the literal title "Ask about “exact.png”" depends on.
    void SetUp() override { L10n::configure(QStringLiteral("en"), {}); }
};

TEST_F(TalkMessageMenuTest, EntriesFollowTheMessageAndTheScreen)
{
    // With no thread, config or AI state, just the entries that need nothing beyond the message
    // and the user id remain.
    TalkMessageMenu::Context before{std::nullopt, std::nullopt, std::nullopt, {}, "me"};
    EXPECT_EQ(kinds(message("u2"), before), (QList<Kind>{Kind::Copy, Kind::Save, Kind::Report}));
    EXPECT_EQ(kinds(message("me"), before), (QList<Kind>{Kind::Copy, Kind::Save, Kind::Delete}));
    EXPECT_EQ(kinds(message(""), TalkMessageMenu::Context{}).last(), Kind::Delete); // no user: empty id is own

    // memberReads is present but empty, and ReadBy is still expected for an own message.
    TalkMessageMenu::Context full{thread(R"(,"canManage":true,"memberReads":[])"), config(),
                                  ai(R"("ready":true,"attachments":true,"speech":true)"), {}, "me"};
    EXPECT_EQ(kinds(message("me"), full), (QList<Kind>{Kind::ReadBy, Kind::Reply, Kind::Pin, Kind::Copy, Kind::Edit,
                                                       Kind::AskAi, Kind::ToItem, Kind::Save, Kind::Delete}));
    // "m" is the id message() gives, so the same manager now gets Unpin where the empty pin list
    // gave Pin.
    full.pinnedIds = {"x", "m"};
    EXPECT_TRUE(kinds(message("u2"), full).contains(Kind::Unpin));

    // Deleted while open: only what does not need a live message.
    EXPECT_EQ(kinds(message("me", R"({"text":"x","itemId":"i","deletedAt":"2025-03-01T10:00:00Z"})"), full),
              (QList<Kind>{Kind::ReadBy, Kind::OpenItem}));
    // Another author's deleted message without an itemId keeps neither ReadBy nor OpenItem, so the
    // menu is empty.
    EXPECT_TRUE(kinds(message("u2", R"({"deletedAt":"2025-03-01T10:00:00Z"})"), full).isEmpty());

    // An own message without text has nothing to edit or copy.
    const QList<Kind> fileOnly = kinds(
        message("me", R"({"files":[{"id":"f","name":"a.pdf","mime":"application/pdf","kind":"file","size":1}]})"), full);
    EXPECT_FALSE(fileOnly.contains(Kind::Edit));
    EXPECT_FALSE(fileOnly.contains(Kind::Copy));

    // The chat AI's message: no edit, no save; copy stays.
    const QList<Kind> aiMessage = kinds(message("me", R"({"text":"a","ai":{"provider":"p","model":"m"}})"), full);
    EXPECT_FALSE(aiMessage.contains(Kind::Edit));
    EXPECT_FALSE(aiMessage.contains(Kind::Save));
    EXPECT_TRUE(aiMessage.contains(Kind::Copy));

    // Pins: everyone in a direct chat, managers elsewhere.
    TalkMessageMenu::Context member{thread(), config(), std::nullopt, {}, "me"};
    EXPECT_FALSE(kinds(message("u2"), member).contains(Kind::Pin));
    // The changes to member add up: from here on the thread is direct, then also saved, then
    // without item creation, then a guest's. A check moved up or down would run against a
    // different thread.
    member.thread->kind = Components::Schemas::TalkThreadKind::direct;
    EXPECT_TRUE(kinds(message("u2"), member).contains(Kind::Pin));
    member.thread->saved = true;
    EXPECT_FALSE(kinds(message("u2"), member).contains(Kind::Save));
    // The flag was absent from the full context and ToItem still appeared there; an explicit false
    // removes it even though the config allows it.
    member.thread->canCreateItem = false;
    EXPECT_FALSE(kinds(message("u2"), member).contains(Kind::ToItem));
    member.thread->guest = true;
    EXPECT_TRUE(kinds(message("me"), member).contains(Kind::Propose));
    // A proposal that is already pending removes the offer to propose again.
    EXPECT_FALSE(kinds(message("me", R"({"text":"x","proposal":"pending"})"), member).contains(Kind::Propose));
}

TEST_F(TalkMessageMenuTest, AskingTheChatAiNeedsSomethingToAskAbout)
{
    TalkMessageMenu::Context context{thread(), config(), ai(R"("ready":true,"attachments":true,"speech":true)"), {},
                                     "me"};
    // Left open on purpose: the voice object lacks its closing brace, so each use appends seconds,
    // perhaps a transcript, and then }} to close both voice and message.
    const char* voice = R"({"file":{"id":"v","name":"v","mime":"audio/mp4","kind":"audio","size":1})";
    // Builds the whole menu for a message by someone else and returns the first entry of the kind,
    // or nothing if the menu lacks it.
    auto entryOf = [&](const QString& json, Kind kind) -> std::optional<TalkMessageMenu::Entry> {
        for (const auto& entry : TalkMessageMenu::entries(message("u2", json.toUtf8().constData()), context)) {
            if (entry.kind == kind)
                return entry;
        }
        return std::nullopt;
    };
    EXPECT_FALSE(entryOf(R"({"text":" \n "})", Kind::AskAi));
    // The text is still blank, but now there is a transcript, and the excerpt falls back to it.
    const auto ask = entryOf(QString(R"({"text":" \n ","voice":)") + voice + R"(,"seconds":3,"transcript":"ok"}})",
                             Kind::AskAi);
    ASSERT_TRUE(ask);
    EXPECT_EQ(ask->excerpt, "ok");
    // Blank text counts as nothing to ask about, yet the excerpt itself is not trimmed: the outer
    // spaces stay.
    EXPECT_EQ(entryOf(R"({"text":" spaced "})", Kind::AskAi)->excerpt, " spaced ");

    // Sixty seconds is the longest recording offered for transcription; 61 is over, and one that
    // already has a transcript is not offered again.
    EXPECT_TRUE(entryOf(QString(R"({"voice":)") + voice + R"(,"seconds":60}})", Kind::Transcribe));
    EXPECT_FALSE(entryOf(QString(R"({"voice":)") + voice + R"(,"seconds":61}})", Kind::Transcribe));
    EXPECT_FALSE(entryOf(QString(R"({"voice":)") + voice + R"(,"seconds":5,"transcript":"t"}})", Kind::Transcribe));

    // 5242880 bytes is 5 * 1024 * 1024 and still passes, while one byte more does not. The small
    // PDF passes too, but the audio file is left out despite its 10 bytes, so a and c remain.
    const QList<TalkMessageMenu::Entry> files = TalkMessageMenu::entries(
        message("u2", R"({"files":[
            {"id":"a","name":"exact.png","mime":"image/png","kind":"image","size":5242880},
            {"id":"b","name":"big.png","mime":"image/png","kind":"image","size":5242881},
            {"id":"c","name":"doc.pdf","mime":"application/pdf","kind":"file","size":10},
            {"id":"d","name":"song.mp3","mime":"audio/mpeg","kind":"audio","size":10}]})"),
        context);
    QStringList asked;
    for (const auto& entry : files) {
        if (entry.kind == Kind::AskFile)
            asked << entry.fileId;
    }
    EXPECT_EQ(asked, (QStringList{"a", "c"}));
    // The first AskFile entry belongs to file a, and its title carries that file's name.
    EXPECT_EQ(files[std::distance(files.begin(), std::find_if(files.begin(), files.end(), [](const auto& e) {
                  return e.kind == Kind::AskFile;
              }))]
                  .title,
              "Ask about “exact.png”");
}

TEST_F(TalkMessageMenuTest, ActionsFillTheComposerOrAskTheService)
{
    ScriptedService service;
    ZazorClient client = ZazorClient(testConfig(), nullptr).onDevice(service.transport());
    TalkComposerModel composer;
    TalkMessageActions actions("t", composer);
    // The lambda refers to client, so client has to be declared before actions and outlive it.
    actions.setClientSource([&client] { return client; });
    QSignalSpy reloads(&actions, &TalkMessageActions::reloadRequested);
    QStringList failures;
    QObject::connect(&actions, &TalkMessageActions::failed, [&](const QString& text) { failures << text; });
    QList<TalkAiPrompt> questions;
    QObject::connect(&actions, &TalkMessageActions::aiPromptRequested, [&](const TalkAiPrompt& q) { questions << q; });

    // "m" is already pinned and the user may manage this group, so the menu holds talk.unpin.
    TalkMessageMenu::Context context{thread(R"(,"canManage":true)"), config(),
                                     ai(R"("ready":true,"attachments":false,"speech":true)"), {"m"}, "me"};
    QMenu menu;
    const TalkMessage mine = message("me", R"({"text":"edit me"})");
    ActionMenu::fill(&menu, actions.menu(mine, context));

    ASSERT_TRUE(ActionMenu::trigger(&menu, "talk.copy"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "edit me");
    ASSERT_TRUE(ActionMenu::trigger(&menu, "talk.edit"));
    EXPECT_EQ(composer.editing()->id, "m");
    EXPECT_EQ(composer.text(), "edit me");
    // Runs while the edit is still active, to show that starting a reply ends it.
    ASSERT_TRUE(ActionMenu::trigger(&menu, "talk.reply"));
    EXPECT_FALSE(composer.editing());
    EXPECT_EQ(composer.replyTo()->id, "m");
    ASSERT_TRUE(ActionMenu::trigger(&menu, "talk.ai.ask"));
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0].contextMessageId, "m");
    EXPECT_EQ(questions[0].contextExcerpt, "edit me");
    // The question points at the message alone, with no file or recording attached.
    EXPECT_FALSE(questions[0].messageId || questions[0].contextAssetId || questions[0].recordingId);

    // Unpin sends pinned false; a failure says so and keeps the thread.
    ASSERT_TRUE(ActionMenu::trigger(&menu, "talk.unpin"));
    // The trigger returns before the request is finished, so the test runs the event loop until
    // the failure arrives.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !failures.isEmpty(); }, eventWaitMs));
    EXPECT_EQ(service.count("PATCH /api/v1/talk/threads/t"), 1);
    EXPECT_EQ(JsonReader::parse(service.requests.last().body.value_or(QByteArray())).toObject(),
              QJsonObject({{"pin", QJsonObject({{"messageId", "m"}, {"pinned", false}})}}));
    EXPECT_EQ(failures, QStringList{L10n::Talk::Info::failed()});

    // Deleting reloads whatever the answer; a failed proposal answer does
    // not and says so, an accepted one reloads; a failed suggestion says so.
    runTask(actions.deleteMessage(mine));
    EXPECT_EQ(reloads.count(), 1);
    // No answer is scripted for this either, yet it reloads like the delete, and neither adds to
    // failures: the two texts checked below come from the unpin and the first resolveProposal.
    runTask(actions.makeItem(mine));
    EXPECT_EQ(reloads.count(), 2);
    runTask(actions.resolveProposal(mine, true));
    EXPECT_EQ(reloads.count(), 2);
    EXPECT_EQ(failures, QStringList({L10n::Talk::Info::failed(), L10n::Talk::Info::failed()}));
    // With this answer in place the same call succeeds, taking the reloads from 2 to 3.
    service.answer("POST /api/v1/talk/messages/m/proposal/resolve", 200,
                   R"({"id":"m","threadId":"t","seq":1,"authorId":"me","authorName":"Me","proposal":"accepted",
                       "createdAt":"2025-03-01T10:00:00Z"})");
    runTask(actions.resolveProposal(mine, true));
    EXPECT_EQ(reloads.count(), 3);
    EXPECT_EQ(JsonReader::parse(service.requests.last().body.value_or(QByteArray())).toObject(),
              QJsonObject({{"accept", true}}));
    runTask(actions.proposeItem(mine));
    EXPECT_EQ(reloads.count(), 3);
    EXPECT_EQ(failures.size(), 3);
    // Failures stay at 3, so the request count is what shows that the save was sent.
    runTask(actions.saveToFavorites(mine));
    EXPECT_EQ(failures.size(), 3);
    EXPECT_EQ(service.count("POST /api/v1/talk/messages/m/save"), 1);
}

// Delete is the menu's last word: the message goes at once, with no
// question on the way, and the chat loads again.
TEST_F(TalkMessageMenuTest, DeleteRemovesTheMessageAtOnce)
{
    ScriptedService service;
    service.answer("DELETE /api/v1/talk/messages/m", 200,
                   R"({"id":"m","threadId":"t","seq":4,"authorId":"me","authorName":"Me",
                       "createdAt":"2025-03-01T10:00:00Z","deletedAt":"2025-03-01T11:00:00Z"})");
    ZazorClient client = ZazorClient(testConfig(), nullptr).onDevice(service.transport());
    QWidget screen;
    screen.show();
    TalkComposerModel composer;
    auto* actions = new TalkMessageActions("t", composer, &screen);
    actions->setClientSource([&client] { return client; });
    QSignalSpy reloads(actions, &TalkMessageActions::reloadRequested);
    QMenu menu;
    // Delete needs neither manager rights nor an AI state when the message is the user's own.
    ActionMenu::fill(&menu, actions->menu(message("me"), {thread(), config(), std::nullopt, {}, "me"}));

    ASSERT_TRUE(ActionMenu::trigger(&menu, "talk.delete"));
    // Checked right after the trigger, before the wait below runs the event loop; a question box
    // opened under screen would be found here.
    EXPECT_TRUE(screen.findChildren<QMessageBox*>().isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !reloads.isEmpty(); }, eventWaitMs));
    EXPECT_EQ(service.count("DELETE /api/v1/talk/messages/m"), 1);
    // One delete leads to exactly one reload.
    EXPECT_EQ(reloads.count(), 1);
}

}  // namespace talk_message_menu_test
