#pragma once

#include "api/client/ZazorClient.h"

#include <QCoro/QCoroTask>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <optional>

class AppData;

// The state of one assistant conversation, as far as global search uses it:
// the live answer, the messages, the last failure and the saved chat. It
// sends no request to the service: a question is recorded for a retry, and
// the observed state is set by whoever answers it.
//
// Main thread only. Setters notify only on a change.
class AssistantModel : public QObject {
    Q_OBJECT
public:
    // One message of the conversation.
    struct Message {
        QString id;
        // "user" or "assistant".
        QString role;
        QString text;

        bool operator==(const Message&) const = default;
    };

    // The saved chat, once the conversation has one.
    struct Chat {
        QString id;

        bool operator==(const Chat&) const = default;
    };

    // The question last asked, kept for a retry.
    struct Input {
        QString text;
        std::optional<QString> spaceId;
        QString clientId;
        bool isFinal = true;

        bool operator==(const Input&) const = default;
    };

    AssistantModel(AppData& data, ZazorClient client, QObject* parent = nullptr);

    // Set while an answer is being received.
    const std::optional<QString>& live() const { return live_; }
    const QList<Message>& messages() const { return messages_; }
    const std::optional<QString>& failure() const { return failure_; }
    const std::optional<Chat>& chat() const { return chat_; }
    const std::optional<Input>& lastInput() const { return lastInput_; }

    void setLive(const std::optional<QString>& live);
    void setMessages(const QList<Message>& messages);
    void setFailure(const std::optional<QString>& failure);
    void setChat(const std::optional<Chat>& chat);

    // Loads the assistant's status; never fails.
    QCoro::Task<> loadStatus();
    // Asks a question: nothing while an answer is live or for a blank text;
    // otherwise the input is recorded for a retry.
    void send(const QString& text, const std::optional<QString>& spaceId, const QString& clientId,
              bool isFinal = true);
    // Drops the running request and the live answer.
    void cancel();
    // A new conversation: no chat, no messages, no live answer, no failure.
    void startNewChat();

Q_SIGNALS:
    void changed();

private:
    QPointer<AppData> data_;
    ZazorClient client_;
    std::optional<QString> live_;
    QList<Message> messages_;
    std::optional<QString> failure_;
    std::optional<Chat> chat_;
    std::optional<Input> lastInput_;
};
