/*
 * Implements the client's calls for agent access and assistant chats: listing and reading chats,
 * changing them, moving files, streaming a reply and settling it. The helpers build the shared
 * paths and page queries. Most methods only assemble a request and return its task directly. Those
 * that await an answer inside their own body first copy the client, and streamAiMessage returns a
 * stream object instead of a task.
 */
#include "api/client/ZazorClient.h"

#include "api/ai/AssistantEventStream.h"
#include "api/ai/ChatMessage.h"
#include "api/ai/ChatThread.h"
#include "api/client/AnswerMember.h"
#include "api/client/Json.h"
#include "api/client/TransportError.h"
#include "api/records/AuthHandoff.h"
#include "api/records/Item.h"
#include "api/schema/Schemas/AgentAccess.h"
#include "api/schema/Schemas/AiAssistantStatus.h"
#include "api/schema/Schemas/AiChat.h"
#include "api/schema/Schemas/AiChatFile.h"
#include "api/schema/Schemas/AiChatPage.h"
#include "api/schema/Schemas/AttachAiChatFileBody.h"
#include "api/schema/Schemas/SendAiMessageBody.h"
#include "api/schema/Schemas/SetAiChatFileLookBody.h"
#include "api/schema/Schemas/SettleAiMessageBody.h"

using Components::Schemas::AgentAccess;
using Components::Schemas::AiAssistantStatus;
using Components::Schemas::AiChat;
using Components::Schemas::AiChatFile;
using Components::Schemas::AiChatPage;
using Components::Schemas::AppliedTask;
using Components::Schemas::AttachAiChatFileBody;
using Components::Schemas::SendAiMessageBody;
using Components::Schemas::SetAiChatFileLookBody;
using Components::Schemas::SettleAiMessageBody;

namespace zazor_client_ai_chat {

// Used both to ask for the handoff and to check its answer, so the two can't drift apart.
const QString apiTokensPage = QStringLiteral("/profile/api-tokens");

ZazorClient::Path chat(const QString& id)
{
    return ZazorClient::Path("api/v1/ai/chats") / id;
}

// Extends chat(), so chat "c1" and file "f1" give api/v1/ai/chats/c1/files/f1. Callers append
// "attach" or "look" for the actions on a file.
ZazorClient::Path file(const QString& chatId, const QString& fileId)
{
    return chat(chatId) / QStringLiteral("files") / fileId;
}

// Shared by the chat list and the messages of one chat. Without a before date the key is left out
// altogether, which asks for a page with no upper bound in time.
ZazorClient::Query page(qint64 limit, const std::optional<QDateTime>& before)
{
    ZazorClient::Query query{{QStringLiteral("limit"), QString::number(limit)}};
    if (before)
        query.insert(QStringLiteral("before"), ZazorClient::encodeDate(*before));
    return query;
}

}  // namespace zazor_client_ai_chat

using zazor_client_ai_chat::apiTokensPage;
using zazor_client_ai_chat::chat;
using zazor_client_ai_chat::file;
using zazor_client_ai_chat::page;

QCoro::Task<AgentAccess> ZazorClient::agentAccess() const
{
    return makeRequest<AgentAccess>("GET", "api/v1/api-token/permissions");
}

QCoro::Task<QUrl> ZazorClient::agentSettingsURL() const
{
    // The copy lives in the coroutine's frame, so the steps after the await still have a client if
    // the caller's object is destroyed meanwhile.
    const ZazorClient self = *this;
    const AuthHandoff handoff = co_await self.createAuthHandoff(apiTokensPage);
    // The answer must name exactly the page asked for; even an added trailing slash counts as a
    // bad address. This is checked before any address is built.
    if (handoff.next != apiTokensPage)
        throw TransportError::badURL();
    // The handoff gives a path, not a full address. When no service address can be made from it,
    // the caller gets the same bad URL error as above.
    const std::optional<QUrl> address = self.serviceAddress(handoff.path);
    if (!address)
        throw TransportError::badURL();
    co_return *address;
}

QCoro::Task<AiAssistantStatus> ZazorClient::assistantStatus() const
{
    return makeRequest<AiAssistantStatus>("GET", "api/v1/me/ai/assistant");
}

QCoro::Task<AiChatPage> ZazorClient::aiChats(std::optional<QString> query, std::optional<QDateTime> before,
                                             qint64 limit) const
{
    Query items = page(limit, before);
    // An empty search text is treated as no search, so "q" is never sent blank.
    if (query && !query->isEmpty())
        items.insert(QStringLiteral("q"), *query);
    return makeRequest<AiChatPage>("GET", "api/v1/ai/chats", {}, items);
}

QCoro::Task<ChatThread> ZazorClient::aiChat(QString id, std::optional<QDateTime> before, qint64 limit) const
{
    return makeRequest<ChatThread>("GET", chat(id), {}, page(limit, before));
}

// Requests the same address as aiChat but returns the undecoded bytes, and takes no before date.
// decodeThread turns such bytes into the thread that aiChat would have decoded.
QCoro::Task<QByteArray> ZazorClient::aiChatData(QString id, qint64 limit) const
{
    return requestData("GET", chat(id), page(limit, std::nullopt));
}

// Needs no request, so it also works on bytes obtained earlier; data that does not read as a
// thread raises the decoding error.
ChatThread ZazorClient::decodeThread(const QByteArray& data)
{
    return JsonReader::decode<ChatThread>(data);
}

QCoro::Task<AiChat> ZazorClient::renameAiChat(QString id, QString title) const
{
    // Carries only the title. setAiChatModel patches the same address with only "model", so
    // neither call mentions the other's field.
    return makeRequest<AiChat>("PATCH", chat(id), JsonWriter().set("title", title).object());
}

QCoro::Task<AiChat> ZazorClient::setAiChatModel(QString id, std::optional<AiChat::ModelPayload> model) const
{
    // Always "model": null clears the chat's own choice.
    JsonWriter body;
    // The two branches keep "no model" explicit in the body; leaving the key out would give an
    // empty patch that says nothing about the model.
    if (model)
        body.set("model", *model);
    else
        body.setNull("model");
    return makeRequest<AiChat>("PATCH", chat(id), body.object());
}

QCoro::Task<> ZazorClient::deleteAiChat(QString id) const
{
    // Copied for the same reason as in agentSettingsURL: the request is awaited inside this
    // coroutine.
    const ZazorClient self = *this;
    // A false is no failure: the chat is gone either way.
    co_await self.makeRequest<AnswerMember<"deleted", bool>>("DELETE", chat(id));
}

QCoro::Task<AiChatFile> ZazorClient::uploadAiFile(QString name, QString mime, QByteArray data) const
{
    // The upload is not tied to a chat: its path holds no chat id, and the returned record
    // describes the stored file.
    return uploadForm<AiChatFile>("POST", "api/v1/ai/files", QStringLiteral("file"), name, mime, data);
}

QCoro::Task<QByteArray> ZazorClient::aiChatFile(QString chatId, QString fileId,
                                                std::shared_ptr<Cancellation> cancellation) const
{
    // The cancellation is shared, so the caller can keep its own reference and use it while the
    // request runs.
    return requestData("GET", file(chatId, fileId), {}, std::move(cancellation));
}

QCoro::Task<Item> ZazorClient::attachAiChatFile(QString chatId, QString fileId, QString itemId) const
{
    // The answer is the item, not the file, so the caller gets the item as the service returns it
    // after attaching.
    return makeRequest<Item>("POST", file(chatId, fileId) / QStringLiteral("attach"), AttachAiChatFileBody{itemId});
}

QCoro::Task<> ZazorClient::setAiChatFileLook(QString chatId, QString fileId, SetAiChatFileLookBody body) const
{
    const ZazorClient self = *this;
    // Read to check the answer; a false is no failure.
    co_await self.makeRequest<AnswerMember<"ok", bool>>("POST", file(chatId, fileId) / QStringLiteral("look"), body);
}

std::unique_ptr<AssistantEventStream> ZazorClient::streamAiMessage(SendAiMessageBody message) const
{
    // The stream receives its own copy of the client, and the caller owns the stream.
    return std::make_unique<AssistantEventStream>(*this, message);
}

QCoro::Task<ChatMessage> ZazorClient::settleAiMessage(QString chatId, QString messageId, QString note,
                                                      QList<AppliedTask> applied) const
{
    // An empty list is passed as no value, whereas ChatMessage::settled keeps it as an empty list.
    // With two applied tasks, both go into the body.
    SettleAiMessageBody body{note, applied.isEmpty() ? std::nullopt : std::optional(applied)};
    return makeRequest<ChatMessage>("PATCH", chat(chatId) / QStringLiteral("messages") / messageId, body);
}
