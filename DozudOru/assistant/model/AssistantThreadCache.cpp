/*
 * Keeps the order of recent chats in one store entry and the bytes of each chat in an entry of its
 * own. store() updates both and drops what falls off the list, while thread() reads the chat's
 * entry without consulting the list.
 */
#include "DozudOru/assistant/model/AssistantThreadCache.h"

#include "DozudOru/assistant/model/AssistantStoredJson.h"
#include "api/client/ZazorClient.h"

#include <QtCore/QStringList>

namespace assistant_thread_cache {

const QString listKey = QStringLiteral("assistant.cached");

QString threadKey(const QString& chatId)
{
    return QStringLiteral("assistant.thread.") + chatId;
}

}  // namespace assistant_thread_cache

using namespace assistant_thread_cache;

QStringList AssistantThreadCache::ids() const
{
    const std::optional<QString> listed = AssistantStoredJson::text(store_, listKey);
    if (!listed)
        return {};
    // Skipping empty parts makes an empty entry an empty list, not a list with one empty id.
    return listed->split(QLatin1Char(','), Qt::SkipEmptyParts);
}

void AssistantThreadCache::store(const QByteArray& data, const QString& chatId)
{
    QStringList listed = ids();
    // Removing the id first keeps it listed once. Storing a chat already among ten leaves ten and
    // deletes nothing; a new one makes eleven, and the entry at index 10 goes.
    listed.removeAll(chatId);
    listed.prepend(chatId);
    for (qsizetype index = capacity; index < listed.size(); ++index)
        AssistantStoredJson::write(store_, threadKey(listed.at(index)), std::nullopt);
    AssistantStoredJson::write(store_, threadKey(chatId), QString::fromLatin1(data.toBase64()));
    AssistantStoredJson::write(store_, listKey, listed.mid(0, capacity).join(QLatin1Char(',')));
}

std::optional<ChatThread> AssistantThreadCache::thread(const QString& chatId) const
{
    const std::optional<QString> stored = AssistantStoredJson::text(store_, threadKey(chatId));
    if (!stored)
        return std::nullopt;
    const auto decoded = QByteArray::fromBase64Encoding(stored->toLatin1());
    if (!decoded)
        return std::nullopt;
    try {
        return ZazorClient::decodeThread(*decoded);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void AssistantThreadCache::forget(const QString& chatId)
{
    AssistantStoredJson::write(store_, threadKey(chatId), std::nullopt);
}
