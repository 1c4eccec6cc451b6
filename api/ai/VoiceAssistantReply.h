#pragma once

#include "api/ai/AssistantResult.h"
#include "api/records/AiDraftsResult.h"

#include <QtCore/QJsonValue>
#include <QtCore/QString>

#include <optional>

// The answer to dictated or typed text: one object read twice, as the drafts
// of the drafts flow and as the assistant's full result, with the chat and
// message it was filed under when the service names them.
struct VoiceAssistantReply {
    AiDraftsResult parsed;
    AssistantResult result;
    std::optional<QString> chatId;
    std::optional<QString> messageId;

    static VoiceAssistantReply fromJson(const QJsonValue& value);
};
