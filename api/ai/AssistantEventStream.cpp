/*
 * Opens the reply stream by giving the base class a path, a JSON body and a decoder.
 */
#include "api/ai/AssistantEventStream.h"

#include "api/client/Json.h"

// The message is serialized during construction, so it need not outlive this call. The decoder
// looks at an event's data text only.
AssistantEventStream::AssistantEventStream(ZazorClient client, const Components::Schemas::SendAiMessageBody& message)
    : EventStream(std::move(client), ZazorClient::Path("api/v1/ai/messages/stream"),
                  JsonWriter::serialize(message.toJson()),
                  [](const ZazorClient::ServerEvent& event) { return AssistantEvent::fromData(event.data); })
{
}
