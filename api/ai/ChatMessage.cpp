/*
 * Builds, judges and converts chat messages. Messages come into being in two ways: fromJson fills
 * every field from the service's object, while make takes the parts of a typed message and leaves
 * the media fields unset. settled goes through make, so it shares that limit.
 */
#include "api/ai/ChatMessage.h"

#include "api/client/Json.h"

using Components::Schemas::AiChatFile;
using Components::Schemas::AiChatMessage;
using Components::Schemas::AiChatStep;
using Components::Schemas::AppliedTask;

ChatMessage ChatMessage::make(QString id, QString chatId, QString role, QString text, QDateTime createdAt,
                              std::optional<AssistantResult> result, std::optional<QString> note,
                              std::optional<QList<AppliedTask>> applied, std::optional<QString> model,
                              std::optional<QString> error)
{
    ChatMessage message;
    message.id = std::move(id);
    message.chatId = std::move(chatId);
    message.role = std::move(role);
    message.text = std::move(text);
    message.createdAt = std::move(createdAt);
    // The one field make sets by itself; audio, files, images and steps keep their empty defaults.
    message.typed = true;
    message.result = std::move(result);
    message.note = std::move(note);
    message.applied = std::move(applied);
    message.model = std::move(model);
    message.error = std::move(error);
    return message;
}

bool ChatMessage::isSuccessfulReply() const
{
    // The presence of an error counts, not its text: even an empty error string rules the message
    // out. The role is compared exactly, including case.
    if (role != u"assistant" || error)
        return false;
    // Text of only blanks or line breaks trims to nothing, so such a message needs a result or at
    // least one image to pass.
    return !text.trimmed().isEmpty() || result || (images && !images->isEmpty());
}

ChatMessage ChatMessage::settled(QString note, QList<AppliedTask> applied) const
{
    // This message stays unchanged. The given list is stored even when empty, so applied then has
    // a value with no entries.
    return make(id, chatId, role, text, createdAt, result, std::move(note), std::move(applied), model, error);
}

ChatMessage ChatMessage::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("ChatMessage"));
    // Positional over fifteen fields, several of them neighbouring strings or lists of the same
    // type: keep the order of the declarations, or values land in the wrong field without a
    // compile error.
    return {r.string("id"),
            r.string("chatId"),
            r.string("role"),
            r.string("text"),
            r.date("createdAt"),
            r.optBoolean("typed"),
            r.optRecord<AiChatMessage::AudioPayload>("audio"),
            r.optList<AiChatFile>("files"),
            r.optList<AiChatFile>("images"),
            r.optList<AiChatStep>("steps"),
            r.optRecord<AssistantResult>("result"),
            r.optString("note"),
            r.optList<AppliedTask>("applied"),
            r.optString("model"),
            r.optString("error")};
}

QJsonValue ChatMessage::toJson() const
{
    return JsonWriter()
        .set("id", id)
        .set("chatId", chatId)
        .set("role", role)
        .set("text", text)
        .set("createdAt", createdAt)
        .set("typed", typed)
        .set("audio", audio)
        .set("files", files)
        .set("images", images)
        .set("steps", steps)
        .set("result", result)
        .set("note", note)
        .set("applied", applied)
        .set("model", model)
        .set("error", error);
}
