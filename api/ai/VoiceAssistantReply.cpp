#include "api/ai/VoiceAssistantReply.h"

#include "api/client/Json.h"

VoiceAssistantReply VoiceAssistantReply::fromJson(const QJsonValue& value)
{
    // In this order: a missing "drafts" fails as the drafts record's error.
    AiDraftsResult parsed = AiDraftsResult::fromJson(value);
    AssistantResult result = AssistantResult::fromJson(value);
    const JsonReader r(value, QStringLiteral("VoiceAssistantReply"));
    return {std::move(parsed), std::move(result), r.optString("chatId"), r.optString("messageId")};
}
