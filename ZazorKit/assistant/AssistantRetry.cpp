/*
 * Decides what to send when an assistant request is repeated, and recognises both the repeat and
 * its saved answer. failedInput() looks back from a failed last reply to the user message and
 * hands it to input(), which gives it a new request id. Intent holds a sent request, goes to and
 * from JSON, and is compared with a later one by content.
 */
#include "ZazorKit/assistant/AssistantRetry.h"

#include "api/client/Json.h"

#include <QtCore/QUuid>

using Components::Schemas::SendAiMessageBody;

bool AssistantRetry::Intent::matches(SendAiMessageBody candidate) const
{
    // The parameter is a copy, so the request ids can be evened out here and the comparison below
    // covers the rest.
    candidate.requestId = body.requestId;
    if (!body.chatId && candidate.chatId == acceptedChatId)
        candidate.chatId.reset();
    return candidate == body;
}

AssistantRetry::Intent AssistantRetry::Intent::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("AssistantRetry.Intent"));
    return {r.record<SendAiMessageBody>("body"), r.optString("acceptedChatId")};
}

QJsonValue AssistantRetry::Intent::toJson() const
{
    return JsonWriter().set("body", body).set("acceptedChatId", acceptedChatId);
}

std::optional<AssistantRetry::Input> AssistantRetry::input(const ChatMessage& from)
{
    if (from.role != u"user")
        return std::nullopt;
    const bool hasFiles = from.files && !from.files->isEmpty();
    if (from.text.trimmed().isEmpty() && !hasFiles)
        return std::nullopt;
    const QString requestId = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    return Input{from.text, from.files.value_or(QList<Components::Schemas::AiChatFile>{}), std::nullopt, requestId};
}

std::optional<AssistantRetry::Input> AssistantRetry::failedInput(const QList<ChatMessage>& in)
{
    if (in.isEmpty())
        return std::nullopt;
    const ChatMessage& last = in.last();
    const bool applied = last.applied && !last.applied->isEmpty();
    if (last.role == u"user" || !last.error || last.note || applied)
        return std::nullopt;
    // Starts before the last message, already checked; with one message i begins at -1 and nothing
    // is found. A blank nearest user message ends the search too, with no look further back.
    for (qsizetype i = in.size() - 2; i >= 0; --i) {
        if (in.at(i).role == u"user")
            return input(in.at(i));
    }
    return std::nullopt;
}

std::optional<ChatMessage> AssistantRetry::savedAnswer(const QString& after, const QList<ChatMessage>& in)
{
    const auto asked = std::find_if(in.cbegin(), in.cend(),
                                    [&](const ChatMessage& m) { return m.id == after && m.role == u"user"; });
    if (asked == in.cend())
        return std::nullopt;
    for (auto it = std::next(asked); it != in.cend(); ++it) {
        if (it->role == u"user")
            return std::nullopt;
        // Messages of other roles are stepped over.
        if (it->role == u"assistant")
            return *it;
    }
    return std::nullopt;
}
