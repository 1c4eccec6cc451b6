#pragma once

#include "api/ai/ChatMessage.h"
#include "api/schema/Schemas/AiChat.h"
#include "api/schema/Schemas/AiChatStep.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>
#include <variant>

// One event of the assistant's streamed reply.
struct AssistantEvent {
    // The service took the question: the chat it belongs to (new when the
    // message started one) and the user's message as stored.
    struct Asked {
        Components::Schemas::AiChat chat;
        ChatMessage message;
    };
    // One progress step of the assistant's work.
    struct Step {
        Components::Schemas::AiChatStep step;
    };
    // An encoded preview of a picture being drawn; the newest one counts.
    struct Partial {
        QByteArray image;
    };
    // The work is finished: the chat as it stands and the turn's new messages.
    struct Done {
        Components::Schemas::AiChat chat;
        QList<ChatMessage> messages;
    };
    // The work failed with the service's code ("assistant_pending": the
    // service is still working on this request).
    struct Failed {
        QString code;
    };

    std::variant<Asked, Step, Partial, Done, Failed> value;

    // The event one data text of the stream describes, told by its "type"
    // word alone; none for anything that does not read (not JSON, an unknown
    // word, a missing or malformed key, a preview that is not strict Base64).
    // An "error" without a usable code fails with "failed".
    static std::optional<AssistantEvent> fromData(const QString& data);
};
