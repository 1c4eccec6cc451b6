#pragma once

#include "api/ai/AssistantResult.h"
#include "api/schema/Schemas/AiChatFile.h"
#include "api/schema/Schemas/AiChatMessage.h"
#include "api/schema/Schemas/AiChatStep.h"
#include "api/schema/Schemas/AppliedTask.h"

#include <QtCore/QDateTime>
#include <QtCore/QJsonValue>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// One message of an assistant chat, from the service or from the assistant
// on the device. The role is free text; the result keeps the three states
// of its edits' field changes.
struct ChatMessage {
    QString id;
    QString chatId;
    // "user" or "assistant"; any other text is kept as it came.
    QString role;
    QString text;
    QDateTime createdAt;
    std::optional<bool> typed;
    std::optional<Components::Schemas::AiChatMessage::AudioPayload> audio;
    std::optional<QList<Components::Schemas::AiChatFile>> files;
    std::optional<QList<Components::Schemas::AiChatFile>> images;
    std::optional<QList<Components::Schemas::AiChatStep>> steps;
    std::optional<AssistantResult> result;
    // What the user decided about the reply's proposals.
    std::optional<QString> note;
    std::optional<QList<Components::Schemas::AppliedTask>> applied;
    // The name of the model that answered, as the user reads it.
    std::optional<QString> model;
    std::optional<QString> error;

    // A typed message without audio, files, images or steps.
    static ChatMessage make(QString id, QString chatId, QString role, QString text, QDateTime createdAt,
                            std::optional<AssistantResult> result = {}, std::optional<QString> note = {},
                            std::optional<QList<Components::Schemas::AppliedTask>> applied = {},
                            std::optional<QString> model = {}, std::optional<QString> error = {});

    bool isUser() const { return role == u"user"; }
    // An assistant answer without an error that says something, proposes
    // something (even an empty result) or shows a picture.
    bool isSuccessfulReply() const;
    // This message made again with `note` and `applied`, as settling a reply
    // stores it (a typed message without audio, files, images or steps).
    ChatMessage settled(QString note, QList<Components::Schemas::AppliedTask> applied) const;

    bool operator==(const ChatMessage&) const = default;
    static ChatMessage fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
