#pragma once

#include "api/ai/AssistantEvent.h"
#include "api/client/EventStream.h"
#include "api/schema/Schemas/SendAiMessageBody.h"

// The assistant's reply to one message ("api/v1/ai/messages/stream"), event
// by event as the service sends them. The "done" and "error" events do not
// end it: only the service closing the reply does, or a failure, or
// cancel(). Events that do not read are skipped.
class AssistantEventStream : public EventStream<AssistantEvent> {
public:
    AssistantEventStream(ZazorClient client, const Components::Schemas::SendAiMessageBody& message);
    // A stream that has already failed with `failure`.
    using EventStream::EventStream;
};
