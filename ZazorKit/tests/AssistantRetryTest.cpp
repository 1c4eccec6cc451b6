/*
 * Checks how a failed assistant request is offered again, how its saved answer is found, and when
 * a resend counts as the same request. The first two work on the message list, where a user's
 * message is followed by the assistant's answer. The last compares request bodies through an
 * Intent, which also remembers the chat that accepted the first attempt and can be stored as JSON.
 */
#include "ZazorKit/assistant/AssistantRetry.h"

#include "api/client/Json.h"

#include <gtest/gtest.h>

namespace assistant_retry_test {

using Components::Schemas::AiChatFile;
using Components::Schemas::AppliedTask;
using Components::Schemas::AttachmentKind;
using Components::Schemas::SendAiMessageBody;

// Leaving out the error gives an empty optional, whereas passing QString() sets one without text;
// the failed message below relies on that difference.
ChatMessage message(const char* id, const char* role, const char* text, std::optional<QString> error = {})
{
    return ChatMessage::make(id, "c", role, QString::fromUtf8(text), QDateTime::currentDateTimeUtc(), {}, {}, {}, {},
                             error);
}

TEST(AssistantRetry, OffersTheLastFailedRequestOnly)
{
    const ChatMessage asked = message("u1", "user", "  plan my day");
    const ChatMessage failed = message("a1", "assistant", "", QString());
    EXPECT_FALSE(AssistantRetry::failedInput({}));
    EXPECT_FALSE(AssistantRetry::failedInput({asked}));

    const auto retry = AssistantRetry::failedInput({asked, failed});
    ASSERT_TRUE(retry);
    EXPECT_EQ(retry->text, QStringLiteral("  plan my day"));
    EXPECT_TRUE(retry->files.isEmpty());
    EXPECT_FALSE(retry->spaceId);
    // The request id has the length of a UUID without braces, and the next line shows that each
    // call makes a new one.
    EXPECT_EQ(retry->requestId.size(), 36);
    EXPECT_NE(AssistantRetry::failedInput({asked, failed})->requestId, retry->requestId);

    // A failed answer is no longer offered once it carries a note or applied tasks.
    ChatMessage settled = failed;
    settled.note = "dismissed";
    EXPECT_FALSE(AssistantRetry::failedInput({asked, settled}));
    ChatMessage applied = failed;
    applied.applied = QList<AppliedTask>{AppliedTask{"i", "t", "s", AppliedTask::KindPayload::created, {}}};
    EXPECT_FALSE(AssistantRetry::failedInput({asked, applied}));
    EXPECT_FALSE(AssistantRetry::failedInput({message("u0", "user", "   "), failed}));
    EXPECT_FALSE(AssistantRetry::failedInput({message("a0", "assistant", "hi"), failed}));

    // A message without text can still be retried if it has files.
    ChatMessage fileOnly = message("u2", "user", "");
    fileOnly.files = QList<AiChatFile>{AiChatFile{"f", "a.pdf", "application/pdf", AttachmentKind::file, 1, {}, {}, {}}};
    EXPECT_EQ(AssistantRetry::failedInput({fileOnly, failed})->files.size(), 1);
}

TEST(AssistantRetry, FindsTheSavedAnswerBeforeTheNextRequest)
{
    const ChatMessage asked = message("u1", "user", "a");
    const ChatMessage answer = message("a1", "assistant", "", QStringLiteral("boom"));
    // The system message in between is skipped, and an answer that holds an error counts as saved.
    // The search stops at the next user message.
    EXPECT_EQ(AssistantRetry::savedAnswer("u1", {asked, message("s", "system", "x"), answer}), answer);
    EXPECT_FALSE(AssistantRetry::savedAnswer("u1", {asked, message("u2", "user", "b"), answer}));
    EXPECT_FALSE(AssistantRetry::savedAnswer("u1", {asked, message("s", "system", "x")}));
    EXPECT_FALSE(AssistantRetry::savedAnswer("a1", {asked, answer}));
}

TEST(AssistantRetry, AResendMatchesItsFirstRequest)
{
    SendAiMessageBody stored;
    stored.text = "plan";
    stored.offsetMinutes = 300;
    stored.requestId = "R1";
    // The body names no chat; "X" is the chat that accepted it, so a resend may name "X" or no
    // chat at all.
    const AssistantRetry::Intent fresh{stored, QString("X")};

    SendAiMessageBody resend = stored;
    resend.requestId = "R2";
    EXPECT_TRUE(fresh.matches(resend));
    resend.chatId = "X";
    EXPECT_TRUE(fresh.matches(resend));
    resend.chatId = "Y";
    EXPECT_FALSE(fresh.matches(resend));

    SendAiMessageBody inChat = stored;
    inChat.chatId = "Z";
    SendAiMessageBody withoutChat = stored;
    // The extra parentheses keep the macro from splitting its argument at the comma inside the
    // braces.
    EXPECT_FALSE((AssistantRetry::Intent{inChat, {}}).matches(withoutChat));

    SendAiMessageBody other = stored;
    other.offsetMinutes = 60;
    EXPECT_FALSE(fresh.matches(other));
}

TEST(AssistantRetry, IntentsKeepTheirBodyAndChat)
{
    const QJsonValue json = JsonReader::parse(R"({"body":{"text":"plan","offsetMinutes":0}})");
    const auto intent = AssistantRetry::Intent::fromJson(json);
    EXPECT_FALSE(intent.acceptedChatId);
    // Keys come out in alphabetical order, and the unset acceptedChatId is left out.
    EXPECT_EQ(JsonWriter::serialize(intent.toJson()), R"({"body":{"offsetMinutes":0,"text":"plan"}})");
    EXPECT_THROW(AssistantRetry::Intent::fromJson(JsonReader::parse(R"({"acceptedChatId":"x"})")), JsonDecodingError);
}

}  // namespace assistant_retry_test
