#pragma once

#include "api/ai/ChatMessage.h"
#include "api/schema/Schemas/AiChat.h"

#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>

// The assistant turns made on this computer (on-device and agent replies
// and the questions they answered), per chat, which the service never
// sees. Folds them into the service's chat list and messages for display.
// A plain value: no input or output.
class DeviceChatHistory {
public:
    struct Entry {
        Components::Schemas::AiChat chat;
        QList<ChatMessage> messages;

        bool operator==(const Entry&) const = default;
    };

    // The chat id messages made on the device carry.
    static const QString& deviceMessageChatId();
    // A chat that lives only here: its id begins with "local:".
    static bool isDeviceChat(const QString& chatId);

    const QMap<QString, Entry>& entries() const { return entries_; }

    // Keeps the chat's device messages as its entry (replacing the old one),
    // with the chat's lastAt moved up to the last kept message. Nothing when
    // no message was made on the device.
    void save(Components::Schemas::AiChat chat, const QList<ChatMessage>& messages);
    // Moves the entry under `key` to `chat`; nothing without one.
    void attach(const QString& key, const Components::Schemas::AiChat& chat);
    void remove(const QString& key);
    // Adds the other history's entries whose keys this one lacks.
    void merge(const DeviceChatHistory& other);

    // The service's messages plus the kept ones they lack, oldest first
    // (the service's first among equal times).
    QList<ChatMessage> messages(const QString& chatId, const QList<ChatMessage>& remote) const;
    // The service's chats with the kept ones, a kept chat winning unless the
    // service's is strictly newer; titles filtered by `query` (case-
    // insensitive), newest first.
    QList<Components::Schemas::AiChat> chats(const QList<Components::Schemas::AiChat>& remote,
                                             const QString& query) const;

    bool operator==(const DeviceChatHistory&) const = default;

    // "entries" → key → {"chat", "messages"}. The dates of the chats and
    // messages are seconds since 2001-01-01 UTC, the form this history is
    // stored in; decoding throws JsonDecodingError for any missing key.
    QJsonObject toJson() const;
    static DeviceChatHistory fromJson(const QJsonValue& value);

private:
    QMap<QString, Entry> entries_;
};
