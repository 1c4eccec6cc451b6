/*
 * Keeps chats with their device-made messages in a map and lays them over the lists the service
 * returns. Saving filters a chat's messages down to the device-made ones and stores them under the
 * chat's id; the two reading methods then combine an entry with the service's data without
 * changing either. For storage, each record passes through its schema's own JSON, with the date
 * fields converted on the way out and back on the way in. Decoding errors collect their path as
 * they travel up through the nested readers.
 */
#include "DozudOru/assistant/history/DeviceChatHistory.h"

#include "ZazorKit/routes/ReferenceDate.h"
#include "api/client/JsonReader.h"
#include "l10n/generated/Ai.h"

#include <QtCore/QHash>
#include <QtCore/QJsonArray>
#include <QtCore/QSet>

#include <algorithm>

namespace device_chat_history {

using Components::Schemas::AiChat;

// The records write the service's date texts; this history keeps its dates
// as numbers (seconds since 2001), so those fields are converted both ways.
QJsonObject numericDates(QJsonObject json, std::initializer_list<const char*> keys)
{
    // A field that is missing, isn't text or doesn't parse as a date stays as it is, so an absent
    // optional date isn't turned into a number.
    for (const char* key : keys) {
        const QJsonValue text = json.value(QLatin1String(key));
        const QDateTime date = QDateTime::fromString(text.toString(), Qt::ISODateWithMs);
        if (text.isString() && date.isValid())
            json.insert(QLatin1String(key), ReferenceDate::seconds(date));
    }
    return json;
}

QJsonObject textDates(QJsonObject json, std::initializer_list<const char*> keys)
{
    for (const char* key : keys) {
        const QJsonValue number = json.value(QLatin1String(key));
        // Anything but a number is passed on unchanged, which leaves it to the schema's decoder to
        // accept or reject it.
        if (!number.isDouble())
            continue;
        const std::optional<QDateTime> date = ReferenceDate::date(number.toDouble());
        if (!date)
            throw JsonDecodingError::dataCorrupted(QStringLiteral("Date out of range: ") + QLatin1String(key));
        // For example, 86400 becomes 2001-01-02T00:00:00.000Z.
        json.insert(QLatin1String(key), date->toUTC().toString(Qt::ISODateWithMs));
    }
    return json;
}

QJsonValue chatJson(const AiChat& chat)
{
    return numericDates(chat.toJson().toObject(), {"lastAt", "createdAt"});
}

QJsonValue messageJson(const ChatMessage& message)
{
    return numericDates(message.toJson().toObject(), {"createdAt"});
}

AiChat chatOf(const QJsonValue& json)
{
    return AiChat::fromJson(textDates(JsonReader(json, QStringLiteral("AiChat")).json(), {"lastAt", "createdAt"}));
}

// An answer saved by an earlier version kept "on device" as a flag beside
// the model's bare name: it takes the words into the name as it is read, so
// the answer keeps its label (written back without the flag).
void foldOnDevice(const QJsonObject& json, ChatMessage& message)
{
    if (!json.value(QLatin1String("onDevice")).toBool())
        return;
    // A message with the model "abc" gets "abc", the dot and the badge; one with no model or an
    // empty name gets the badge alone.
    const QString badge = L10n::Ai::Device::badge();
    message.model = message.model && !message.model->isEmpty()
                        ? *message.model + QStringLiteral(" \u00B7 ") + badge
                        : badge;
}

ChatMessage messageOf(const QJsonValue& json)
{
    const QJsonObject object = JsonReader(json, QStringLiteral("ChatMessage")).json();
    ChatMessage message = ChatMessage::fromJson(textDates(object, {"createdAt"}));
    // Reads the flag from the raw object and comes after the decoding, since it changes the
    // decoded model name.
    foldOnDevice(object, message);
    return message;
}

// Prefixes the coding path of a failure inside `read`.
template <class Read> auto at(const QString& key, Read read)
{
    // The error is caught by reference and rethrown with a bare throw, so the caller gets the same
    // object with the longer path. Nested calls add their keys from the inside out.
    try {
        return read();
    } catch (JsonDecodingError& error) {
        error.prependPath(key);
        throw;
    }
}

DeviceChatHistory::Entry entryOf(const QJsonValue& json)
{
    const JsonReader r(json, QStringLiteral("Entry"));
    const QJsonValue chat = r.raw("chat");
    DeviceChatHistory::Entry entry{at(QStringLiteral("chat"), [&] { return chatOf(chat); }), {}};
    const QJsonArray messages = r.array("messages");
    for (qsizetype i = 0; i < messages.size(); ++i) {
        try {
            entry.messages.append(messageOf(messages.at(i)));
        } catch (JsonDecodingError& error) {
            // The index goes in first because each prepend lands in front of the last: a failure
            // in the third message reads as messages, then 2, then the field.
            error.prependIndex(i);
            error.prependPath(QStringLiteral("messages"));
            throw;
        }
    }
    return entry;
}

}  // namespace device_chat_history

using Components::Schemas::AiChat;

const QString& DeviceChatHistory::deviceMessageChatId()
{
    static const QString id = QStringLiteral("local");
    return id;
}

bool DeviceChatHistory::isDeviceChat(const QString& chatId)
{
    // The colon matters: "local:7" is a device chat, while the bare "local" that device messages
    // carry as their chat id is not.
    return chatId.startsWith(QLatin1String("local:"));
}

void DeviceChatHistory::save(AiChat chat, const QList<ChatMessage>& messages)
{
    QList<ChatMessage> kept;
    for (const ChatMessage& message : messages) {
        if (message.chatId == deviceMessageChatId())
            kept.append(message);
    }
    // An earlier entry for this chat is left in place here, not cleared.
    if (kept.isEmpty())
        return;
    // The last one in list order, not the latest one.
    chat.lastAt = std::max(chat.lastAt, kept.last().createdAt);
    // Copied before the chat is moved from: the arguments of the insert may be evaluated in any
    // order, so reading chat.id there could find it already emptied.
    const QString key = chat.id;
    entries_.insert(key, Entry{std::move(chat), std::move(kept)});
}

void DeviceChatHistory::attach(const QString& key, const AiChat& chat)
{
    // The old entry is taken out before the save. If the key equals the new chat's id, removing it
    // afterwards would delete what was just saved. An entry already stored under the new id is
    // replaced, not combined.
    const std::optional<Entry> entry =
        entries_.contains(key) ? std::optional<Entry>(entries_.take(key)) : std::nullopt;
    if (entry)
        save(chat, entry->messages);
}

void DeviceChatHistory::remove(const QString& key)
{
    entries_.remove(key);
}

void DeviceChatHistory::merge(const DeviceChatHistory& other)
{
    for (auto it = other.entries_.cbegin(); it != other.entries_.cend(); ++it) {
        // Entries are taken or skipped whole: when both histories have a key, the other's messages
        // for it are not added.
        if (!entries_.contains(it.key()))
            entries_.insert(it.key(), it.value());
    }
}

QList<ChatMessage> DeviceChatHistory::messages(const QString& chatId, const QList<ChatMessage>& remote) const
{
    // When both sides hold a message with the same id, the service's copy is the one shown. A chat
    // with no entry yields an empty one here, so the result is just the service's messages in
    // order of time.
    QSet<QString> remoteIds;
    for (const ChatMessage& message : remote)
        remoteIds.insert(message.id);
    QList<ChatMessage> all = remote;
    for (const ChatMessage& message : entries_.value(chatId).messages) {
        if (!remoteIds.contains(message.id))
            all.append(message);
    }
    std::stable_sort(all.begin(), all.end(),
                     [](const ChatMessage& a, const ChatMessage& b) { return a.createdAt < b.createdAt; });
    return all;
}

QList<AiChat> DeviceChatHistory::chats(const QList<AiChat>& remote, const QString& query) const
{
    // Keyed by id, in the order first seen, so that equal dates keep a
    // stable order.
    QList<AiChat> merged;
    // Maps a chat's id to its index in the merged list. The indices hold only while the list grows
    // at its end, so filtering and sorting have to wait until the merging is done.
    QHash<QString, qsizetype> at;
    const auto put = [&](const AiChat& chat) {
        if (const auto found = at.constFind(chat.id); found != at.cend())
            merged[*found] = chat;
        else {
            at.insert(chat.id, merged.size());
            merged.append(chat);
        }
    };
    for (const AiChat& chat : remote)
        put(chat);
    for (const Entry& entry : entries_) {
        const auto found = at.constFind(entry.chat.id);
        // With equal dates the kept chat replaces the service's in the same position: kept 10:00
        // against 10:00 wins, against 10:01 it loses. Filtering later means the query is matched
        // against the winner's title.
        if (found == at.cend() || merged.at(*found).lastAt <= entry.chat.lastAt)
            put(entry.chat);
    }
    // Unicode case folding, so "ЗАДАЧИ" finds "задачи".
    if (!query.isEmpty())
        merged.removeIf([&](const AiChat& chat) { return !chat.title.contains(query, Qt::CaseInsensitive); });
    std::stable_sort(merged.begin(), merged.end(), [](const AiChat& a, const AiChat& b) { return a.lastAt > b.lastAt; });
    return merged;
}

QJsonObject DeviceChatHistory::toJson() const
{
    QJsonObject entries;
    for (auto it = entries_.cbegin(); it != entries_.cend(); ++it) {
        QJsonArray messages;
        for (const ChatMessage& message : it->messages)
            messages.append(device_chat_history::messageJson(message));
        entries.insert(it.key(), QJsonObject{{"chat", device_chat_history::chatJson(it->chat)}, {"messages", messages}});
    }
    return {{"entries", entries}};
}

DeviceChatHistory DeviceChatHistory::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("DeviceChatHistory"));
    const QJsonObject entries = r.object("entries");
    DeviceChatHistory history;
    for (auto it = entries.constBegin(); it != entries.constEnd(); ++it) {
        // The outer call adds "entries" and the inner one the chat's key, giving a path such as
        // entries, local:7, messages, 2. One bad entry fails the whole decoding, and no partly
        // filled history is returned.
        history.entries_.insert(it.key(), device_chat_history::at(QStringLiteral("entries"), [&] {
                                    return device_chat_history::at(it.key(),
                                                                   [&] { return device_chat_history::entryOf(*it); });
                                }));
    }
    return history;
}
