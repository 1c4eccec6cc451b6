#pragma once

#include "api/ai/ChatMessage.h"
#include "api/schema/Schemas/AiChat.h"

#include <QtCore/QJsonValue>
#include <QtCore/QList>

// One assistant chat with a page of its messages; read only.
struct ChatThread {
    Components::Schemas::AiChat chat;
    QList<ChatMessage> messages;
    // Older messages remain to be fetched.
    bool hasMore = false;

    static ChatThread fromJson(const QJsonValue& value);
};
