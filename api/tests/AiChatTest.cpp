/*
 * Tests the assistant's chats from the record level up to the wire. The record tests push small
 * JSON texts through the read and written helpers and pin down which keys are required, which may
 * be absent or null, and what is written back. The operation tests compare requests and canned
 * answers through OperationTest. The stream tests cover a single event's data first and then a
 * whole reply, sent by a loopback server over the Qt transport. The chat and message fixtures run
 * through all of these, so a change to them reaches the threads, the operations and the stream
 * alike.
 */
#include "api/tests/OperationCases.h"
#include "api/tests/ZazorClientItemsFixtures.h"

#include "api/ai/AgentConnect.h"
#include "api/ai/AssistantEdit.h"
#include "api/ai/AssistantEventStream.h"
#include "api/ai/AssistantResult.h"
#include "api/ai/ChatMessage.h"
#include "api/ai/ChatThread.h"
#include "api/ai/RecurrencePatch.h"
#include "api/ai/RecurrenceRule.h"
#include "api/ai/VoiceAssistantReply.h"
#include "api/client/APIError.h"
#include "api/client/TransportError.h"
#include "api/records/Item.h"
#include "api/schema/Schemas/AgentAccess.h"
#include "api/schema/Schemas/AiChatPage.h"
#include "api/schema/Schemas/SendAiMessageBody.h"
#include "api/schema/Schemas/SetAiChatFileLookBody.h"
#include "api/talk/TalkAiProposal.h"
#include "platform/network/plugin/QtHttpTransport.h"
#include "testing/LoopbackServer.h"

namespace ai_chat_test {

using namespace zazor_client_test;
using Components::Schemas::AgentAccess;
using Components::Schemas::AiChat;
using Components::Schemas::AiChatFile;
using Components::Schemas::AppliedTask;
using Components::Schemas::AttachmentKind;
using Components::Schemas::SendAiMessageBody;
using Components::Schemas::SetAiChatFileLookBody;

namespace fixtures {
// One time has no fraction and the other a single digit of it, so both forms must be readable
// wherever this chat is decoded.
constexpr const char* chat =
    R"({"id":"c1","title":"Plans","origin":"chat","lastAt":"2025-03-01T10:00:00Z","createdAt":"2025-03-01T09:00:00.5Z"})";
// Milliseconds are spelled out because this text is also compared with what the record writes, and
// times are written with three digits.
constexpr const char* message =
    R"({"id":"m1","chatId":"c1","role":"assistant","text":"Hi","createdAt":"2025-03-01T10:00:00.000Z"})";
}  // namespace fixtures

// R appears only in the result, so callers must name it. Broken JSON and a record that lacks
// something both surface as exceptions from here.
template <class R> R read(const QByteArray& json)
{
    return R::fromJson(JsonReader::parse(json));
}

template <class R> std::string written(const R& record)
{
    return JsonWriter::serialize(record.toJson()).toStdString();
}

// Both arguments are raw JSON text. The tail follows the closing bracket of the messages, so it
// must bring its own leading comma; an empty tail gives a thread without the required "hasMore".
QByteArray thread(const char* messages = "", const char* tail = R"(,"hasMore":true)")
{
    return QByteArray(R"({"chat":)") + fixtures::chat + R"(,"messages":[)" + messages + "]" + tail + "}";
}

// ---- Messages and threads -------------------------------------------------

TEST(ChatMessageRecord, ReadsAndWritesOnlyWhatItHolds)
{
    const ChatMessage bare = read<ChatMessage>(fixtures::message);
    // Optionals that were absent must not appear as nulls in the written text.
    EXPECT_EQ(written(bare), canonical(fixtures::message));
    // A null "typed" counts as absent, while a missing "createdAt" or a null "role" below fails
    // the record.
    EXPECT_FALSE(read<ChatMessage>(R"({"id":"m","chatId":"c","role":"user","text":"","createdAt":"2025-03-01T10:00:00Z",
                                      "typed":null})")
                     .typed);
    EXPECT_THROW(read<ChatMessage>(R"({"id":"m","chatId":"c","role":"user","text":""})"), JsonDecodingError);
    EXPECT_THROW(read<ChatMessage>(R"({"id":"m","chatId":"c","role":null,"text":"","createdAt":"2025-03-01T10:00:00Z"})"),
                 JsonDecodingError);
    // Any role text is kept as it came.
    EXPECT_EQ(read<ChatMessage>(R"({"id":"m","chatId":"c","role":"system","text":"","createdAt":"2025-03-01T10:00:00Z"})").role,
              QStringLiteral("system"));
}

// A reply succeeds when the role is exactly "assistant", no error is set, and there is something
// to show: text that is not blank, at least one image, or a result.
TEST(ChatMessageRecord, TellsASuccessfulReply)
{
    const AiChatFile picture{"f", "a.png", "image/png", AttachmentKind::image, 3, {}, {}, {}};
    struct Case {
        const char* name;
        QString role;
        QString text;
        std::optional<AssistantResult> result;
        std::optional<QList<AiChatFile>> images;
        std::optional<QString> error;
        bool successful;
    };
    // Presence is what counts for results and errors: a default AssistantResult is enough to
    // succeed, and an error that is set spoils the reply whatever it says. An image list must hold
    // something, so blank text with an empty list fails, while blank text with one picture passes.
    const Case cases[] = {
        {"text", "assistant", "Done.", {}, {}, {}, true},
        {"blank text", "assistant", " \n\t", {}, QList<AiChatFile>{}, {}, false},
        {"an image", "assistant", " ", {}, QList<AiChatFile>{picture}, {}, true},
        {"an empty result", "assistant", "", AssistantResult{}, {}, {}, true},
        {"an empty error", "assistant", "text", {}, {}, QString(), false},
        {"role in another case", "Assistant", "text", {}, {}, {}, false},
        {"the user", "user", "text", {}, {}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChatMessage message = ChatMessage::make("m", "c", c.role, c.text, QDateTime::currentDateTimeUtc(), c.result,
                                                {}, {}, {}, c.error);
        message.images = c.images;
        EXPECT_EQ(message.isSuccessfulReply(), c.successful);
    }
    // The role alone decides this; the error does not matter.
    EXPECT_TRUE(ChatMessage::make("m", "c", "user", "", {}, {}, {}, {}, {}, "oops").isUser());
}

TEST(ChatMessageRecord, SettlingKeepsTheAnswerAndDropsTheMedia)
{
    // All the media members are present here, some as empty lists, so that their removal can be
    // seen. "typed" starts as false because settling has to turn it to true.
    ChatMessage message = read<ChatMessage>(R"({"id":"m1","chatId":"c1","role":"assistant","text":"Hi",
        "createdAt":"2025-03-01T10:00:00Z","typed":false,"audio":{"id":"a"},"files":[],"images":[],
        "steps":[{"kind":"find","text":"Looking"}],"model":"m-1","result":{"drafts":[]}})");
    const AppliedTask task{"i1", "Milk", "s1", AppliedTask::KindPayload::created, {}};
    // The source is compared with the result below, so settled must return a changed copy and
    // leave the message as it was.
    const ChatMessage settled = message.settled("took one", {task});
    EXPECT_EQ(settled.typed, true);
    // This tests presence, not content: a list that is kept but empty would fail too.
    EXPECT_FALSE(settled.audio || settled.files || settled.images || settled.steps);
    EXPECT_EQ(settled.note, QStringLiteral("took one"));
    EXPECT_EQ(settled.applied, QList<AppliedTask>{task});
    EXPECT_EQ(settled.model, message.model);
    EXPECT_EQ(settled.result, message.result);
    EXPECT_EQ(settled.createdAt, message.createdAt);
}

// A thread is read whole or not at all. One broken message is not skipped, unlike a broken event
// in the reply stream.
TEST(ChatThreadRecord, OneBadMessageOrNoPagingFlagFailsTheThread)
{
    EXPECT_EQ(read<ChatThread>(thread(fixtures::message)).messages.size(), 1);
    EXPECT_THROW(read<ChatThread>(thread(R"({"id":"m"})")), JsonDecodingError);
    EXPECT_THROW(read<ChatThread>(thread(fixtures::message, "")), JsonDecodingError);
}

// ---- Results and edits ----------------------------------------------------

TEST(AssistantResultRecord, HasCardsOnlyForSomethingToShow)
{
    struct Case {
        const char* json;
        bool cards;
    };
    // A reply text without tasks makes no card, nor does a person with only spaces and an "until",
    // or with "open" false. A draft, "open" set to true or a mood does.
    const Case cases[] = {
        {R"({"drafts":[]})", false},
        {R"({"drafts":[],"edits":[],"reply":{"text":"Sure","tasks":[]}})", false},
        {R"({"drafts":[{"title":"Milk","source":"milk"}]})", true},
        {R"({"drafts":[],"people":[{"who":{"kind":"user","id":"u","name":"Ann"},"spaceIds":["s"],"until":"x"}]})", false},
        {R"({"drafts":[],"people":[{"who":{"kind":"user","id":"u","name":"Ann"},"open":false}]})", false},
        {R"({"drafts":[],"people":[{"who":{"kind":"user","id":"u","name":"Ann"},"open":true}]})", true},
        {R"({"drafts":[],"people":[{"who":{"kind":"user","id":"u","name":"Ann"},"mood":"good"}]})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(read<AssistantResult>(c.json).hasCards(), c.cards);
    }
    // "drafts" is required even when there are none, which is why a default result below still
    // writes an empty list for it.
    EXPECT_THROW(read<AssistantResult>(R"({"edits":[]})"), JsonDecodingError);
    EXPECT_EQ(read<AssistantResult>(R"({"drafts":[]})"), AssistantResult{});
    EXPECT_EQ(written(AssistantResult{}), R"({"drafts":[]})");
}

// The date changes tell three cases apart: a missing key leaves the value alone, null clears it,
// and a value sets it. The title is a plain optional and has no cleared state.
TEST(AssistantEditRecord, KeepsTheThreeStatesOfItsChanges)
{
    EXPECT_EQ(read<AssistantEdit::Changes>("{}"), AssistantEdit::Changes{});
    EXPECT_EQ(written(AssistantEdit::Changes{}), "{}");

    const QByteArray json = R"({"due":null,"remindAt":"2025-03-01T10:00:00.000Z","title":null,
        "recurrence":{"freq":"weekly"},"recurrencePatch":{"interval":null},"delete":true})";
    const AssistantEdit::Changes changes = read<AssistantEdit::Changes>(json);
    EXPECT_TRUE(changes.due.isClear());
    EXPECT_TRUE(changes.remindAt.isSet());
    EXPECT_TRUE(changes.startAt.isUnchanged());
    EXPECT_FALSE(changes.title);
    // The member has an underscore because delete is a C++ keyword; the key in the JSON is plain
    // "delete".
    EXPECT_EQ(changes._delete, true);
    // The null "due" comes back because it means clearing. The null "title" was read as absent, so
    // it is gone from the written text.
    EXPECT_EQ(written(changes), canonical(R"({"due":null,"remindAt":"2025-03-01T10:00:00.000Z",
        "recurrence":{"freq":"weekly"},"recurrencePatch":{"interval":null},"delete":true})"));

    AssistantEdit::Changes cleared;
    // Clearing must not compare equal to no change, or an edit that only removes a date would look
    // empty.
    cleared.due = Patch<QDateTime>::clear();
    EXPECT_NE(cleared, AssistantEdit::Changes{});
}

TEST(AssistantEditRecord, DropsOnlyAnUnreadableMoney)
{
    // The money object lacks its other members. It is dropped alone and the rest of the edit
    // survives, while a wrong type in "important" still fails the whole record.
    const auto changes = read<AssistantEdit::Changes>(R"({"money":{"kind":"expense"},"important":true})");
    EXPECT_FALSE(changes.money);
    EXPECT_EQ(changes.important, true);
    EXPECT_THROW(read<AssistantEdit::Changes>(R"({"important":"yes"})"), JsonDecodingError);

    const char* edit = R"({"target":"milk","candidates":[],"chosen":[],"changes":{}})";
    // The hint may be missing, but "chosen" may not, even when it would be an empty list.
    EXPECT_FALSE(read<AssistantEdit>(edit).hint);
    EXPECT_THROW(read<AssistantEdit>(R"({"target":"milk","candidates":[],"changes":{}})"), JsonDecodingError);
}

// No proposal, or a null one, is a normal answer. One that is given is held to the rule that a
// result needs its drafts.
TEST(TalkAiProposalRecord, NeedsDraftsInAGivenProposal)
{
    EXPECT_FALSE(read<TalkAiProposal>("{}").proposal);
    EXPECT_FALSE(read<TalkAiProposal>(R"({"proposal":null})").proposal);
    EXPECT_THROW(read<TalkAiProposal>(R"({"proposal":{"edits":[]}})"), JsonDecodingError);
}

// The same top-level drafts fill both parsed and result, so one answer yields two views of it.
TEST(VoiceAssistantReplyRecord, ReadsTheAnswerTwice)
{
    const auto reply = read<VoiceAssistantReply>(
        R"({"by":"model","drafts":[{"title":"Milk","source":"milk"}],"fellBack":false,"limited":false,"chatId":null})");
    EXPECT_EQ(reply.parsed.drafts.size(), 1);
    EXPECT_EQ(reply.result.drafts.size(), 1);
    EXPECT_FALSE(reply.chatId || reply.messageId);
    // "fellBack" is missing here and has no default, in contrast to the two ids above, one of
    // which is null and the other absent.
    EXPECT_THROW(read<VoiceAssistantReply>(R"({"by":"model","drafts":[],"limited":false})"), JsonDecodingError);
}

// ---- Repeat rules ---------------------------------------------------------

TEST(RecurrenceRuleRecord, ConvertsWhatItReads)
{
    const Recurrence weekly = read<RecurrenceRule>(R"({"freq":"weekly"})").recurrence();
    // A rule that gives no interval repeats at every single period, so the interval reads as 1.
    EXPECT_EQ(weekly, (Recurrence{Recurrence::Freq::weekly, 1}));
    const auto restarting = read<RecurrenceRule>(R"({"freq":"daily","interval":3,"restartEvery":{"freq":"weekly"}})");
    EXPECT_EQ(restarting.recurrence().interval, 3);
    EXPECT_TRUE(restarting.recurrence().restartEvery);
    for (const char* bad : {"{}", R"({"freq":null})", R"({"freq":"hourly"})"})
        EXPECT_THROW(read<RecurrenceRule>(bad), JsonDecodingError) << bad;
}

// The interval has three states, so its null is kept and written again. A null frequency reads as
// absent, since a rule cannot exist without one.
TEST(RecurrencePatchRecord, ReadsAndWritesThreeStates)
{
    EXPECT_EQ(read<RecurrencePatch>("{}"), RecurrencePatch{});
    EXPECT_EQ(written(RecurrencePatch{}), "{}");
    const auto patch = read<RecurrencePatch>(R"({"interval":null,"freq":null})");
    EXPECT_TRUE(patch.interval.isClear());
    EXPECT_FALSE(patch.freq);
    EXPECT_EQ(written(patch), R"({"interval":null})");
}

TEST(RecurrenceMerge, FollowsTheRestartRules)
{
    // Every second week on two weekdays, with all the other members filled in, so that a merge
    // which loses one of them is noticed.
    Recurrence base{Recurrence::Freq::weekly, 2, QList<qint64>{1, 3}};
    base.until = at("2025-06-01T00:00:00Z");
    base.count = 5;
    base.tz = "Asia/Almaty";
    base.start = at("2025-01-01T00:00:00Z");
    base.restartEvery = Recurrence::Period{Recurrence::Freq::monthly, 1};

    const auto patch = [](const char* json) { return read<RecurrencePatch>(json); };
    // Without a base the patch must bring a frequency: a count alone makes no rule, while a
    // frequency starts a new one with interval 1.
    EXPECT_FALSE(Recurrence::merge(std::nullopt, patch(R"({"count":3})")));
    EXPECT_EQ(Recurrence::merge(std::nullopt, patch(R"({"freq":"weekly","until":"2025-06-01T00:00:00Z"})")),
              (Recurrence{Recurrence::Freq::weekly, 1, {}, at("2025-06-01T00:00:00Z")}));

    // Naming the frequency the rule already has is no change, so interval 2 and the weekdays stay.
    const Recurrence same = *Recurrence::merge(base, patch(R"({"freq":"weekly"})"));
    EXPECT_EQ(same, base);

    // A new frequency makes the old spacing meaningless: interval 2 falls back to 1 and weekdays 1
    // and 3 are dropped. The end, count, time zone and start do not depend on it and are kept.
    const Recurrence monthly = *Recurrence::merge(base, patch(R"({"freq":"monthly"})"));
    EXPECT_EQ(monthly.interval, 1);
    EXPECT_FALSE(monthly.byWeekday);
    EXPECT_EQ(monthly.until, base.until);
    EXPECT_EQ(monthly.count, base.count);
    EXPECT_EQ(monthly.tz, base.tz);
    EXPECT_EQ(monthly.start, base.start);

    EXPECT_EQ(Recurrence::merge(base, patch(R"({"interval":null})"))->interval, 1);
    // A restart depends on a count. Clearing the count of 5 takes the monthly restart with it, and
    // below, a rule without a count ignores a restart that the patch asks for.
    const Recurrence uncounted = *Recurrence::merge(base, patch(R"({"count":null})"));
    EXPECT_FALSE(uncounted.count || uncounted.restartEvery);
    Recurrence countless = base;
    countless.count.reset();
    countless.restartEvery.reset();
    EXPECT_FALSE(Recurrence::merge(countless, patch(R"({"restartEvery":{"freq":"weekly","interval":2}})"))->restartEvery);
}

// ---- Operations -----------------------------------------------------------

class AiChatOperations : public OperationTest {};

TEST_F(AiChatOperations, SendEachRequest)
{
    const SetAiChatFileLookBody look{SetAiChatFileLookBody::TargetPayload::circle, "k1",
                                     SetAiChatFileLookBody::SlotPayload::thumb};
    const QList<AppliedTask> applied{AppliedTask{"i1", "Milk", "s1", AppliedTask::KindPayload::changed, {}}};
    const QList<AppliedTask> none;
    // Built outside the coroutine lambdas: GCC 12 destroys a braced temporary
    // inside a co_await expression twice.
    const std::optional<AiChat::ModelPayload> model = AiChat::ModelPayload{"p", "m"};
    // The table is given bare pointers into these two arrays, so they are named locals that
    // outlive the call using them.
    const QByteArray page = QByteArray(R"({"items":[)") + fixtures::chat + R"(],"hasMore":false})";
    const QByteArray threadAnswer = thread();
    // An empty search text and an absent time leave no query entry, but a limit of 0 is sent.
    // Clearing the model sends an explicit null, because a missing key could not express it.
    // Settling with no tasks leaves out "applied" altogether. The chat data row answers with "x",
    // which is no JSON: that call hands back the bytes without reading them.
    expectEveryRequest({
        {"chats", OPERATION(c.aiChats(QString(), std::nullopt, 30)), {"GET", "api/v1/ai/chats", {{"limit", "30"}}, {}},
         page.constData()},
        {"chats found before", OPERATION(c.aiChats("milk", at("2025-03-01T10:00:00Z"), 0)),
         {"GET", "api/v1/ai/chats", {{"limit", "0"}, {"q", "milk"}, {"before", "2025-03-01T10:00:00.000Z"}}, {}},
         page.constData()},
        {"chat", OPERATION(c.aiChat("c1", std::nullopt, 30)), {"GET", "api/v1/ai/chats/c1", {{"limit", "30"}}, {}},
         threadAnswer.constData()},
        {"chat data", OPERATION(c.aiChatData("c1", 30)), {"GET", "api/v1/ai/chats/c1", {{"limit", "30"}}, {}}, "x"},
        {"rename", OPERATION(c.renameAiChat("c1", "Trip")), {"PATCH", "api/v1/ai/chats/c1", {}, R"({"title":"Trip"})"},
         fixtures::chat},
        {"clear model", OPERATION(c.setAiChatModel("c1", std::nullopt)),
         {"PATCH", "api/v1/ai/chats/c1", {}, R"({"model":null})"}, fixtures::chat},
        {"choose model", OPERATION(c.setAiChatModel("c1", model)),
         {"PATCH", "api/v1/ai/chats/c1", {}, R"({"model":{"provider":"p","model":"m"}})"}, fixtures::chat},
        {"delete", OPERATION(completed(c.deleteAiChat("c1"))), {"DELETE", "api/v1/ai/chats/c1", {}, {}},
         R"({"deleted":true})"},
        {"file", OPERATION(c.aiChatFile("c1", "f1")), {"GET", "api/v1/ai/chats/c1/files/f1", {}, {}}, ""},
        {"attach", OPERATION(c.attachAiChatFile("c1", "f1", "i1")),
         {"POST", "api/v1/ai/chats/c1/files/f1/attach", {}, R"({"itemId":"i1"})"}, zazor_client_items_fixtures::item},
        {"look", OPERATION(completed(c.setAiChatFileLook("c1", "f1", look))),
         {"POST", "api/v1/ai/chats/c1/files/f1/look", {}, R"({"target":"circle","id":"k1","slot":"thumb"})"},
         R"({"ok":true})"},
        {"settle", OPERATION(c.settleAiMessage("c1", "m1", "none", none)),
         {"PATCH", "api/v1/ai/chats/c1/messages/m1", {}, R"({"note":"none"})"}, fixtures::message},
        {"settle applied", OPERATION(c.settleAiMessage("c1", "m1", "took", applied)),
         {"PATCH", "api/v1/ai/chats/c1/messages/m1", {},
          R"({"note":"took","applied":[{"id":"i1","title":"Milk","spaceId":"s1","kind":"changed"}]})"},
         fixtures::message},
    });
}

TEST_F(AiChatOperations, AnswersAreCheckedForTheirForm)
{
    const QByteArray bytes = thread(fixtures::message);
    // Raw bytes decoded afterwards must give the same messages as the call that decodes by itself.
    EXPECT_EQ(ZazorClient::decodeThread(answerOf(bytes.constData(), [&] { return client.aiChatData("c1", 30); }))
                  .messages,
              answerOf(bytes.constData(), [&] { return client.aiChat("c1", std::nullopt, 30); }).messages);
    // Here the reader's own JsonDecodingError comes through, not the TransportError that a client
    // call reports.
    EXPECT_THROW(ZazorClient::decodeThread(thread("", "")), JsonDecodingError);
}

TEST_F(AiChatOperations, AgentSettingsStayOnTheServiceOrigin)
{
    struct Case {
        const char* answer;
        std::optional<QString> address;
    };
    // The answer counts only if "next" is exactly the token page and "path" ends up on the
    // service's own scheme, host and port. A relative path is joined to the base; another host,
    // port 8443, plain http and an address with an unclosed bracket are refused.
    const Case cases[] = {
        {R"({"path":"/h/once?t=1","next":"/profile/api-tokens"})", "https://api.example.test/h/once?t=1"},
        {R"({"path":"/h/once","next":"/profile"})", std::nullopt},
        {R"({"path":"https://other.example.test/h","next":"/profile/api-tokens"})", std::nullopt},
        {R"({"path":"https://api.example.test:8443/h","next":"/profile/api-tokens"})", std::nullopt},
        {R"({"path":"http://api.example.test/h","next":"/profile/api-tokens"})", std::nullopt},
        {R"({"path":"https://[api.example.test/h","next":"/profile/api-tokens"})", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // Each case gets a good status, so badURL comes from judging the address and not from the
        // request.
        local.answers = {{200, QByteArray(c.answer)}};
        if (c.address)
            EXPECT_EQ(run(client.agentSettingsURL()).toString(), *c.address);
        else
            EXPECT_EQ(failureOf<ZazorClient::TransportError>(client.agentSettingsURL()).kind(),
                      ZazorClient::TransportError::Kind::badURL);
    }
}

TEST(AgentAccessRule, PersonalTokensOrOAuthWhenItIsOn)
{
    using Kind = AgentAccess::AllowedKindsPayloadPayload;
    // Keeps enabled and allowed on, so that only the three arguments decide the outcome.
    const auto access = [](bool oauthOn, QList<QString> scopes, QList<Kind> kinds) {
        AgentAccess value;
        value.enabled = true;
        value.allowed = true;
        value.mcpOauthEnabled = oauthOn;
        value.allowedScopes = scopes;
        value.allowedKinds = kinds;
        return value;
    };
    // OAuth counts only while it is switched on; a personal token does not depend on that switch.
    // Without any scope neither kind helps, as the last case shows.
    EXPECT_FALSE(canConnect(access(false, {"read"}, {Kind::oauth})));
    EXPECT_TRUE(canConnect(access(true, {"read"}, {Kind::oauth})));
    EXPECT_TRUE(canConnect(access(false, {"read"}, {Kind::pat})));
    EXPECT_FALSE(canConnect(access(true, {}, {Kind::pat, Kind::oauth})));
}

// ---- The reply stream -----------------------------------------------------

TEST(AssistantEventData, ReadsEachKindAndSkipsTheRest)
{
    const QString step = QStringLiteral(R"({"type":"step","step":{"kind":"find","text":"Looking"}})");
    EXPECT_TRUE(std::holds_alternative<AssistantEvent::Step>(AssistantEvent::fromData(step)->value));
    // Dereferences the event without a check, so it is only for data that must be readable.
    const auto failedCode = [](const char* data) {
        return std::get<AssistantEvent::Failed>(AssistantEvent::fromData(QString::fromUtf8(data))->value).code;
    };
    // An error without a code gets the code "failed", so there is always one to act on.
    EXPECT_EQ(failedCode(R"({"type":"error"})"), QStringLiteral("failed"));
    EXPECT_EQ(failedCode(R"({"type":"error","code":"assistant_pending"})"), QStringLiteral("assistant_pending"));
    // The image travels as base64 and is stored decoded: "aGk=" becomes the two bytes "hi".
    const auto partial = AssistantEvent::fromData(QStringLiteral(R"({"type":"partial","image":"aGk="})"));
    EXPECT_EQ(std::get<AssistantEvent::Partial>(partial->value).image, QByteArray("hi"));
    // Unreadable data gives no event and does not throw, so one odd event cannot end a reply. The
    // type is matched with its case, the base64 may not contain a line break, and a "done" needs a
    // complete chat.
    for (const char* skipped : {R"({"type":"Step","step":{"kind":"find","text":"x"}})", R"({"type":"partial","image":"aG\nk="})",
                                R"({"type":"done","chat":{}})", R"({"type":"later"})", "not json", R"({"kind":"step"})"}) {
        EXPECT_FALSE(AssistantEvent::fromData(QString::fromUtf8(skipped))) << skipped;
    }
}

TEST(AssistantEventStreamTest, DeliversEventsInOrderAndSkipsBadOnes)
{
    LoopbackServer server;
    // The client gets the address of this transport, so it is declared first and destroyed after
    // the client and the stream.
    QtHttpTransport manager;
    const ZazorClient client(testConfig(server.baseUrl()), &manager);
    // This event ends its lines with CR LF and the others with LF alone; both must be understood.
    const QByteArray asked = QByteArray(R"(data: {"type":"asked","chat":)") + fixtures::chat + R"(,"message":)"
                             + fixtures::message + "}\r\n\r\n";
    const QByteArray done = QByteArray(R"({"type":"done","chat":)") + fixtures::chat + R"(,"messages":[)"
                            + fixtures::message + "]}";
    // The first event has an empty chat and is skipped, and the keep-alive comment yields nothing.
    // The step is split over two data lines in two pieces; they are joined with a line break,
    // which is harmless between JSON members. The last error follows the finished reply and lacks
    // the blank line that ends an event, so it is not delivered.
    server.enqueue(LoopbackServer::Response::eventStream({
        R"(data: {"type":"asked","chat":{},"message":{}})" "\n\n",
        asked,
        ": keep-alive\n",
        "event: whatever\ndata: {\"type\":\"step\",\n",
        "data: \"step\":{\"kind\":\"tasks\",\"text\":\"Planning\"}}\n\n",
        "data: " + done + "\n\n",
        "data: {\"type\":\"error\",\"code\":\"late\"}\n",
    }));
    SendAiMessageBody body;
    body.text = "Plan my day";
    body.offsetMinutes = 345;
    const std::unique_ptr<AssistantEventStream> stream = client.streamAiMessage(body);
    QList<size_t> kinds;
    // The coroutine reaches its captures through the lambda object, so the lambda is a named local
    // that lives until run has finished the task.
    auto drain = [&]() -> QCoro::Task<int> {
        while (std::optional<AssistantEvent> event = co_await stream->next())
            kinds.append(event->value.index());
        co_return 0;
    };
    run(drain());
    // These are positions in the event variant: asked, step, done. Reordering its alternatives
    // changes the numbers.
    EXPECT_EQ(kinds, (QList<size_t>{0, 1, 3}));
    const LoopbackServer::Request sent = server.requests().at(0);
    EXPECT_EQ(sent.target, "/api/v1/ai/messages/stream");
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(canonical(sent.body), canonical(R"({"text":"Plan my day","offsetMinutes":345})"));
}

TEST(AssistantEventStreamTest, FailsAtOnceForAGuest)
{
    CapturingTransport local;
    const ZazorClient guest = ZazorClient(testConfig(QUrl("https://api.example.test/")), nullptr).onDevice(local.transport());
    // Asking for the stream succeeds even for a guest. The refusal comes from the first next(),
    // before anything is sent.
    const std::unique_ptr<AssistantEventStream> stream = guest.streamAiMessage({});
    EXPECT_EQ(failureOf<ZazorClient::APIError>(stream->next()).code, QStringLiteral("account_required"));
    EXPECT_TRUE(local.requests.isEmpty());
}

}  // namespace ai_chat_test
