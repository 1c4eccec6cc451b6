/*
 * Reads a chat with its page of messages; all three keys are required.
 */
#include "api/ai/ChatThread.h"

#include "api/client/Json.h"

ChatThread ChatThread::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("ChatThread"));
    return {r.record<Components::Schemas::AiChat>("chat"), r.list<ChatMessage>("messages"), r.boolean("hasMore")};
}
