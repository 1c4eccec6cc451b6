// The user's assistant chats: the history list with its search and pages,
// opening a chat from the local records and then from the service, older
// messages, a new chat, deleting a chat, and the local records that make
// this work offline: the raw answers of the ten chats opened last, the first
// page of the list, the last chat and the device history.

#include "DozudOru/assistant/AssistantModel.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/assistant/model/AssistantRequestAnalytics.h"
#include "DozudOru/assistant/model/AssistantStoredJson.h"
#include "DozudOru/assistant/model/AssistantThreadCache.h"
#include "api/schema/Schemas/AiChatPage.h"
#include "store/LocalStore.h"

namespace assistant_model_history {

// Number of chats asked for with each page of the list.
constexpr qint64 chatsPage = 30;
// Holds the service's first page without a search. Device chats are kept apart under
// deviceHistoryKey and merged in when the list is shown.
const QString chatListKey = QStringLiteral("assistant.chats");
const QString deviceHistoryKey = QStringLiteral("assistant.deviceHistory");

bool isAssistantDeviceChat(const QString& id)
{
    return id.startsWith(QLatin1String("local:"));
}

}  // namespace assistant_model_history

using namespace assistant_model_history;

// Fills the list and the conversation from local records alone, without a network call.
void AssistantModel::restoreChats()
{
    QList<AiChat> list = chats_;
    // Stored chats are a fallback: a list that is already loaded is newer and stays.
    if (list.isEmpty())
        list = AssistantStoredJson::readList<AiChat>(data_->store(), chatListKey).value_or(QList<AiChat>{});
    setChats(deviceHistory_.chats(list, QString()));
    // A chat that is already open is not replaced by the last one on record.
    if (chat_)
        return;
    if (const std::optional<QString> id = AssistantStoredJson::text(data_->store(), lastChatKey()))
        showCachedThread(*id);
}

// With reset the first page replaces the list; otherwise the page after chatsBefore_ is added to
// it.
QCoro::Task<> AssistantModel::loadChats(bool reset)
{
    QPointer<AssistantModel> self = this;
    const ZazorClient client = client_;
    const std::optional<QDateTime> cursor = reset ? std::nullopt : chatsBefore_;
    // Copied so that the query sent can be compared with the current one after the wait.
    const QString query = query_;
    const std::optional<QString> search = query.isEmpty() ? std::nullopt : std::optional<QString>(query);
    std::optional<Components::Schemas::AiChatPage> page;
    try {
        page = co_await client.aiChats(search, cursor, chatsPage);
    } catch (const std::exception&) {
    }
    // Drops a late page. If "re" was sent and the field says "report" by the time it arrives, its
    // results must not replace those of the newer search.
    if (!self || query_ != query)
        co_return;
    // Without a page the known chats stay, filtered and merged with device chats. The cursor and
    // the "has more" flag are untouched, so the same page can be asked for again.
    if (!page) {
        setChats(deviceHistory_.chats(chats_, query_));
        co_return;
    }
    const QList<AiChat> combined = reset ? page->items : chats_ + page->items;
    setChats(deviceHistory_.chats(combined, query_));
    setChatsHasMore(page->hasMore);
    // Taken from the service's page and not from the merged list, where a device chat could be
    // last and shift the cursor. An empty page leaves no cursor.
    setChatsBefore(page->items.isEmpty() ? std::nullopt : std::optional<QDateTime>(page->items.last().lastAt));
    // Search results and later pages are not stored, since restoreChats expects the plain start of
    // the list.
    if (reset && query.isEmpty())
        AssistantStoredJson::writeList(data_->store(), chatListKey, page->items);
}

void AssistantModel::clearConversationState()
{
    setLastInput(std::nullopt);
    setPendingVoice(std::nullopt);
    setUnsavedVoice(std::nullopt);
    setUnsentInput(std::nullopt);
    setPendingReply(std::nullopt);
    setFailure(std::nullopt);
}

// Shows the local copy first and then replaces it with the service's answer. Opening the chat that
// is already open skips the clearing and only refreshes it, so a reply in progress goes on.
QCoro::Task<> AssistantModel::openChat(QString id)
{
    // Renewed before it is copied, so that an earlier openChat or loadOlder still waiting sees a
    // different value and drops its result.
    renewGeneration();
    const QUuid generation = conversationGeneration_;
    if (!chat_ || chat_->id != id) {
        trackRequestEnd(QStringLiteral("cancel"));
        dropReply();
        setLive(std::nullopt);
        setActiveRemoteRequestId(std::nullopt);
        clearConversationState();
        setChat(std::nullopt);
        setMessages({});
        setHasMore(false);
        // Must follow the clearing above, which would otherwise wipe the cached messages again.
        showCachedThread(id);
        restoreSelection(id);
    }
    if (isAssistantDeviceChat(id))
        co_return;

    QPointer<AssistantModel> self = this;
    const ZazorClient client = client_;
    // The raw bytes are kept next to the decoded thread because the cache stores the answer as
    // received.
    std::optional<QByteArray> data;
    try {
        data = co_await client.aiChatData(id, threadPage);
    } catch (const std::exception&) {
    }
    if (!self || conversationGeneration_ != generation)
        co_return;
    std::optional<ChatThread> thread;
    if (data) {
        try {
            thread = ZazorClient::decodeThread(*data);
        } catch (const std::exception&) {
        }
    }
    // Whatever the cache showed stays on screen. The offline mark depends on the network alone, so
    // a service error or an unreadable answer with a working network does not set it.
    if (!thread) {
        setOffline(!data_->hasNetwork());
        co_return;
    }
    applyThread(*thread);
    // Reached only after the bytes were decoded, so an unreadable answer does not replace the
    // cached one.
    cacheThread(*data, id);
}

// A service chat is looked up in the thread cache first and then in the device history; a device
// chat only in the latter. If neither has it, the state stays as the caller left it.
void AssistantModel::showCachedThread(const QString& id)
{
    if (!isAssistantDeviceChat(id)) {
        if (const std::optional<ChatThread> thread = AssistantThreadCache(data_->store()).thread(id)) {
            applyThread(*thread);
            return;
        }
    }
    if (const auto entry = deviceHistory_.entries().constFind(id); entry != deviceHistory_.entries().cend()) {
        setChat(entry->chat);
        setMessages(entry->messages);
        setHasMore(false);
    }
}

void AssistantModel::applyThread(const ChatThread& thread)
{
    setChat(thread.chat);
    // Adds the device messages kept for this chat, which the service's thread does not contain.
    setMessages(deviceHistory_.messages(thread.chat.id, thread.messages));
    setHasMore(thread.hasMore);
}

// Also records the chat as the last one, which restoreChats opens when no chat is open.
void AssistantModel::cacheThread(const QByteArray& data, const QString& id)
{
    AssistantThreadCache(data_->store()).store(data, id);
    AssistantStoredJson::write(data_->store(), lastChatKey(), id);
}

QCoro::Task<> AssistantModel::loadOlder()
{
    const QUuid generation = conversationGeneration_;
    if (!chat_ || isAssistantDeviceChat(chat_->id))
        co_return;
    // Device messages are skipped because the service does not know them. If the list starts with
    // one from 9:00 and the first service message is from 10:00, the cursor is 10:00. A chat with
    // device messages only has nothing older to fetch.
    const auto first = std::find_if(messages_.cbegin(), messages_.cend(),
                                    [](const ChatMessage& message) { return message.chatId != QLatin1String("local"); });
    if (first == messages_.cend())
        co_return;
    QPointer<AssistantModel> self = this;
    const ZazorClient client = client_;
    const QString id = chat_->id;
    // Copied before the wait, since messages_ may change meanwhile and leave the iterator invalid.
    const std::optional<QDateTime> cursor = first->createdAt;
    std::optional<ChatThread> page;
    try {
        page = co_await client.aiChat(id, cursor, threadPage);
    } catch (const std::exception&) {
    }
    if (!self || !page || conversationGeneration_ != generation)
        co_return;
    QList<ChatMessage> merged;
    for (const ChatMessage& message : page->messages) {
        // A message that is already shown keeps its present version and is not added twice.
        const bool present = std::any_of(messages_.cbegin(), messages_.cend(),
                                         [&](const ChatMessage& shown) { return shown.id == message.id; });
        if (!present)
            merged.append(message);
    }
    merged += messages_;
    // Device messages can lie between the service's older ones, so joining the lists is not
    // enough. The stable sort keeps messages with equal times in their joined order.
    std::stable_sort(merged.begin(), merged.end(),
                     [](const ChatMessage& a, const ChatMessage& b) { return a.createdAt < b.createdAt; });
    setMessages(merged);
    setHasMore(page->hasMore);
}

void AssistantModel::newChat()
{
    renewGeneration();
    trackRequestEnd(QStringLiteral("cancel"));
    dropReply();
    setLive(std::nullopt);
    setActiveRemoteRequestId(std::nullopt);
    QList<AssistantRetry::Intent> intents = pendingIntents();
    // Drops the pending requests that name no chat, as they belong to the conversation being left.
    // Requests for a named chat stay.
    intents.removeIf([](const AssistantRetry::Intent& intent) { return !intent.body.chatId.has_value(); });
    savePendingIntents(intents);
    setChat(std::nullopt);
    setSelection(AiChatSelection::settings());
    setMessages({});
    setHasMore(false);
    clearConversationState();
    AssistantStoredJson::write(data_->store(), lastChatKey(), std::nullopt);
}

// The service goes first: if it refuses, nothing local is touched and the chat stays listed. A
// device chat skips that step.
QCoro::Task<> AssistantModel::deleteChat(AiChat chat)
{
    const QString id = chat.id;
    if (!isAssistantDeviceChat(id)) {
        QPointer<AssistantModel> self = this;
        const ZazorClient client = client_;
        try {
            co_await client.deleteAiChat(id);
        } catch (const std::exception&) {
            co_return;
        }
        if (!self)
            co_return;
    }
    QList<AssistantRetry::Intent> intents = pendingIntents();
    intents.removeIf([&](const AssistantRetry::Intent& intent) {
        // The second test catches a request that was sent without a chat id and then accepted into
        // this chat.
        return intent.body.chatId == id || intent.acceptedChatId == id;
    });
    savePendingIntents(intents);
    LocalStore& store = data_->store();
    AssistantStoredJson::write(store, QStringLiteral("assistant.model.") + id, std::nullopt);
    LocalStore::removeAssistantVoiceChat(data_->userId(), id);
    deviceHistory_.remove(id);
    notify(&AssistantModel::deviceHistoryChanged);
    saveDeviceHistory();
    QList<AiChat> chats = chats_;
    chats.removeIf([&](const AiChat& listed) { return listed.id == id; });
    setChats(chats);
    AssistantThreadCache(store).forget(id);
    // Left to the end, as newChat resets the whole conversation. The id was copied from the
    // argument and does not depend on chat_.
    if (chat_ && chat_->id == id)
        newChat();
}

// Stops the current request whatever its mode, while stopAgent and stopLocalWork check the mode
// first. The chat and its messages stay.
void AssistantModel::cancel()
{
    trackRequestEnd(QStringLiteral("cancel"));
    dropReply();
    setLive(std::nullopt);
    setActiveRemoteRequestId(std::nullopt);
}

// Writes the whole history each time, so call it after a change to deviceHistory_, as deleteChat
// does.
void AssistantModel::saveDeviceHistory()
{
    AssistantStoredJson::write(data_->store(), deviceHistoryKey, AssistantStoredJson::text(deviceHistory_.toJson()));
}
