#pragma once

#include "api/ai/ChatMessage.h"
#include "api/schema/Schemas/AiChatFile.h"
#include "api/schema/Schemas/SendAiMessageBody.h"

#include <QtCore/QJsonValue>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// When and how a request to the service's assistant is sent again: what a
// retry sends, that a resend keeps its first request id, and which saved
// chat message answers a request whose live reply was lost.
namespace AssistantRetry {

// What a retry sends, under a fresh request id.
struct Input {
    QString text;
    QList<Components::Schemas::AiChatFile> files;
    std::optional<QString> spaceId;
    QString requestId;
};

// A request as it was sent, and the chat the service put it in once it said so.
struct Intent {
    Components::Schemas::SendAiMessageBody body;
    std::optional<QString> acceptedChatId;

    // Whether `candidate` is this request sent again: request ids aside, and
    // a request first sent into a new chat also matches when resent into the
    // chat the service made for it.
    bool matches(Components::Schemas::SendAiMessageBody candidate) const;

    bool operator==(const Intent&) const = default;
    static Intent fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};

// A user's message with text or files, to send again; none otherwise.
std::optional<Input> input(const ChatMessage& from);
// The request to retry when a chat (oldest first) ends in a failed reply
// that was neither settled nor applied: the nearest user message before it.
std::optional<Input> failedInput(const QList<ChatMessage>& in);
// The assistant's message that answers the user's message `after`, unless
// another user message came first.
std::optional<ChatMessage> savedAnswer(const QString& after, const QList<ChatMessage>& in);

}  // namespace AssistantRetry
