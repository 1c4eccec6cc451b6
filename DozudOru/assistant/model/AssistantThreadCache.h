#pragma once

#include "api/ai/ChatThread.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

class LocalStore;

// The service's raw answers of the chats opened last, kept in the account's
// local store: each under "assistant.thread.<chat id>" as Base64, their ids
// under "assistant.cached" (most recent first, at most ten). Store failures
// are ignored.
class AssistantThreadCache {
public:
    static constexpr qsizetype capacity = 10;

    explicit AssistantThreadCache(LocalStore& store) : store_(store) {}

    // Puts the chat first; the one that falls past the capacity is deleted.
    void store(const QByteArray& data, const QString& chatId);
    // The cached thread, decoded as the service's answer; none when absent
    // or unreadable.
    std::optional<ChatThread> thread(const QString& chatId) const;
    // Deletes the chat's copy; its id stays listed until pushed out.
    void forget(const QString& chatId);
    // The listed ids, most recent first.
    QStringList ids() const;

private:
    LocalStore& store_;
};
