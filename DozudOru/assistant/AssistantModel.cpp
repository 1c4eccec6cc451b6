#include "DozudOru/assistant/AssistantModel.h"

#include "DozudOru/app/AppData.h"

AssistantModel::AssistantModel(AppData& data, ZazorClient client, QObject* parent)
    : QObject(parent), data_(&data), client_(std::move(client))
{
}

void AssistantModel::setLive(const std::optional<QString>& live)
{
    if (live == live_)
        return;
    live_ = live;
    Q_EMIT changed();
}

void AssistantModel::setMessages(const QList<Message>& messages)
{
    if (messages == messages_)
        return;
    messages_ = messages;
    Q_EMIT changed();
}

void AssistantModel::setFailure(const std::optional<QString>& failure)
{
    if (failure == failure_)
        return;
    failure_ = failure;
    Q_EMIT changed();
}

void AssistantModel::setChat(const std::optional<Chat>& chat)
{
    if (chat == chat_)
        return;
    chat_ = chat;
    Q_EMIT changed();
}

QCoro::Task<> AssistantModel::loadStatus()
{
    co_return;
}

void AssistantModel::send(const QString& text, const std::optional<QString>& spaceId, const QString& clientId,
                          bool isFinal)
{
    if (live_ || text.trimmed().isEmpty())
        return;
    lastInput_ = Input{text, spaceId, clientId, isFinal};
    Q_EMIT changed();
}

void AssistantModel::cancel()
{
    setLive(std::nullopt);
}

void AssistantModel::startNewChat()
{
    cancel();
    setChat(std::nullopt);
    setMessages({});
    setFailure(std::nullopt);
}
