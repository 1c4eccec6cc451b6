/*
 * Checks the history of chats that hold messages made on the device, told apart from the service's
 * by the chat id "local". The tests save chats with their messages, move, merge or remove entries,
 * and then read the history back as raw entries, as lists joined with the service's, or as JSON.
 * The helpers give dates as minutes of one hour, so the expected order can be read from the
 * numbers, and ids() reduces a result to ids in order.
 */
#include "DozudOru/assistant/history/DeviceChatHistory.h"

#include "api/client/JsonDecodingError.h"
#include "testing/LanguageScope.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>

#include <gtest/gtest.h>

namespace device_chat_history_test {

using Components::Schemas::AiChat;

// The minute has to stay within 0 to 59, as a QTime outside that range is invalid. For example,
// at(5) is 10:05 UTC.
QDateTime at(int minute)
{
    return QDateTime(QDate(2026, 3, 1), QTime(10, minute), Qt::UTC);
}

// Only lastAt varies between chats; createdAt is minute 0 for all of them. The text is read as
// UTF-8, which the Cyrillic title below needs.
AiChat chat(const char* id, const char* title, int lastAt)
{
    AiChat chat;
    chat.id = QString::fromUtf8(id);
    chat.title = QString::fromUtf8(title);
    chat.origin = AiChat::OriginPayload::chat;
    chat.lastAt = at(lastAt);
    chat.createdAt = at(0);
    return chat;
}

// The chatId decides whether the history treats the message as its own: "local" is kept on a save,
// another value is dropped.
ChatMessage message(const char* id, const char* chatId, int minute)
{
    return ChatMessage::make(QString::fromUtf8(id), QString::fromUtf8(chatId), QStringLiteral("assistant"),
                             QStringLiteral("text"), at(minute));
}

// Keeps order and repeats, so comparing with a list also checks sorting and that no id comes
// twice.
QStringList ids(const QList<ChatMessage>& messages)
{
    QStringList list;
    for (const ChatMessage& m : messages)
        list.append(m.id);
    return list;
}

QStringList ids(const QList<AiChat>& chats)
{
    QStringList list;
    for (const AiChat& c : chats)
        list.append(c.id);
    return list;
}

TEST(DeviceChatHistory, SavingKeepsOnlyDeviceMessagesAndMovesTheDateUp)
{
    // In rows that keep nothing, lastAt is -1 and is never read, because the loop moves on before
    // it gets there.
    struct Row {
        const char* name;
        QList<ChatMessage> messages;
        QStringList kept;
        int lastAt;
    };
    // The chat's lastAt is minute 20 before each save.
    const QList<Row> rows{
        {"service messages only", {message("r1", "c1", 30)}, {}, -1},
        {"the last kept one is newer", {message("a", "local", 10), message("r", "c1", 50), message("b", "local", 40)},
         {"a", "b"}, 40},
        // The last in list order counts, not the latest.
        {"the last kept one is older", {message("a", "local", 45), message("b", "local", 5)}, {"a", "b"}, 20},
        {"the chat id compares exactly", {message("a", "LOCAL", 45), message("b", "local ", 45)}, {}, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        DeviceChatHistory history;
        // In the second row the service's message at minute 50 is dropped, so the date becomes 40,
        // from b. In the third the last message is at 5, before the chat's own 20, so 20 stays
        // even though a is at 45: the date only moves up.
        history.save(chat("c1", "Plans", 20), row.messages);
        if (row.kept.isEmpty()) {
            EXPECT_TRUE(history.entries().isEmpty());
            continue;
        }
        // value() gives a default entry for a missing key, so a lost entry shows up as an empty id
        // list in the next check.
        const DeviceChatHistory::Entry entry = history.entries().value(QStringLiteral("c1"));
        EXPECT_EQ(ids(entry.messages), row.kept);
        EXPECT_EQ(entry.chat.lastAt, at(row.lastAt));
    }

    // A save without device messages keeps the old entry; one with them
    // replaces it whole.
    DeviceChatHistory history;
    history.save(chat("c1", "Plans", 0), {message("a", "local", 1)});
    history.save(chat("c1", "Plans", 0), {message("r", "c1", 2)});
    EXPECT_EQ(ids(history.entries().value(QStringLiteral("c1")).messages), QStringList{"a"});
    history.save(chat("c1", "Plans", 0), {message("b", "local", 3)});
    EXPECT_EQ(ids(history.entries().value(QStringLiteral("c1")).messages), QStringList{"b"});
}

TEST(DeviceChatHistory, AttachRemoveAndMerge)
{
    DeviceChatHistory history;
    history.save(chat("local:1", "Draft", 0), {message("a", "local", 5)});
    history.save(chat("s9", "Old", 0), {message("old", "local", 1)});

    // No entry has this id, so nothing is moved and no entry for s1 appears.
    history.attach(QStringLiteral("local:missing"), chat("s1", "Trip", 0));
    EXPECT_EQ(history.entries().keys(), (QStringList{"local:1", "s9"}));

    // Attaching to a chat that has an entry replaces it.
    history.attach(QStringLiteral("local:1"), chat("s9", "Trip", 2));
    // The entry now stands under the service's id alone: local:1 is gone, and the message "old"
    // went with the former s9.
    EXPECT_EQ(history.entries().keys(), QStringList{"s9"});
    const DeviceChatHistory::Entry moved = history.entries().value(QStringLiteral("s9"));
    EXPECT_EQ(ids(moved.messages), QStringList{"a"});
    EXPECT_EQ(moved.chat.title, QStringLiteral("Trip"));
    // The new chat record says minute 2, but the moved message is from minute 5, so the date is
    // raised just as on a save.
    EXPECT_EQ(moved.chat.lastAt, at(5));

    DeviceChatHistory other;
    other.save(chat("s9", "Theirs", 0), {message("x", "local", 1)});
    other.save(chat("s7", "New", 0), {message("y", "local", 1)});
    // For s9, which both hold, the history's own entry stays whole and x is not added to it; s7
    // exists only in the other and is taken over.
    history.merge(other);
    EXPECT_EQ(ids(history.entries().value(QStringLiteral("s9")).messages), QStringList{"a"});
    EXPECT_EQ(ids(history.entries().value(QStringLiteral("s7")).messages), QStringList{"y"});

    history.remove(QStringLiteral("s7"));
    // Removing an id that has no entry changes nothing.
    history.remove(QStringLiteral("absent"));
    EXPECT_EQ(history.entries().keys(), QStringList{"s9"});
}

TEST(DeviceChatHistory, MessagesFoldDeviceOnesIntoTheServicesByTime)
{
    DeviceChatHistory history;
    history.save(chat("c1", "Plans", 0), {message("d1", "local", 2), message("same", "local", 3),
                                          message("d2", "local", 4)});
    // The service's list is out of order on purpose, so the result has to be sorted. By minute it
    // reads r1 at 1, d1 at 2, r2 and d2 at 4, and "same" at 9: the device's copy from minute 3 is
    // dropped along with its place.
    const QList<ChatMessage> remote{message("r2", "c1", 4), message("same", "c1", 9), message("r1", "c1", 1)};
    // The service's copy wins a shared id; equal times keep the service's first.
    EXPECT_EQ(ids(history.messages(QStringLiteral("c1"), remote)), (QStringList{"r1", "d1", "r2", "d2", "same"}));
    // A chat without an entry gets the service's messages alone, still sorted by time.
    EXPECT_EQ(ids(history.messages(QStringLiteral("c2"), remote)), (QStringList{"r1", "r2", "same"}));
}

TEST(DeviceChatHistory, ChatsMergeByDateAndFilterByTitle)
{
    DeviceChatHistory history;
    history.save(chat("c1", "Device copy", 10), {message("a", "local", 1)});
    history.save(chat("local:2", "Ужин в субботу", 30), {message("b", "local", 1)});
    // Each device message here is from minute 1, earlier than its chat's date, so saving leaves
    // the dates 10, 30 and 10 as given.
    history.save(chat("c3", "Stale device copy", 10), {message("c", "local", 1)});

    const QList<AiChat> remote{chat("c1", "Service copy", 10), chat("c3", "Service c3", 11), chat("c4", "Budget", 20)};
    const QList<AiChat> all = history.chats(remote, QString());
    // Newest first: 30, 20, 11, 10. Each of c1 and c3 is in both lists but comes out once.
    EXPECT_EQ(ids(all), (QStringList{"local:2", "c4", "c3", "c1"}));
    // Equal dates: the device's record; a later service record wins.
    EXPECT_EQ(all.at(3).title, QStringLiteral("Device copy"));
    EXPECT_EQ(all.at(2).title, QStringLiteral("Service c3"));

    // The search ignores case for Cyrillic letters too, and finds a part of a word.
    EXPECT_EQ(ids(history.chats(remote, QStringLiteral("СУББОТ"))), QStringList{"local:2"});
    // The device's title for c3 also contains "copy", but the service's record won that chat, so
    // the filter has to run on the merged records.
    EXPECT_EQ(ids(history.chats(remote, QStringLiteral("copy"))), QStringList{"c1"});
    // The leading space counts as part of the search, and no title has a space before that word.
    EXPECT_TRUE(history.chats(remote, QStringLiteral(" budget")).isEmpty());
}

TEST(DeviceChatHistory, StoredFormRoundTripsWithNumericDates)
{
    DeviceChatHistory history;
    history.save(chat("local:1", "Plans", 0), {message("a", "local", 5)});
    const QJsonObject json = history.toJson();
    const QJsonObject entry = json["entries"]["local:1"].toObject();
    // Seconds since 2001-01-01 UTC.
    EXPECT_DOUBLE_EQ(entry["chat"]["lastAt"].toDouble(), 794052300.0);
    EXPECT_TRUE(entry["messages"][0]["createdAt"].isDouble());
    // Goes through text and back, so the dates also have to survive being printed and parsed as
    // JSON numbers.
    const QByteArray text = QJsonDocument(json).toJson(QJsonDocument::Compact);
    EXPECT_EQ(DeviceChatHistory::fromJson(QJsonDocument::fromJson(text).object()), history);
    EXPECT_EQ(DeviceChatHistory::fromJson(QJsonObject{{"entries", QJsonObject()}}), DeviceChatHistory());

    // An empty "entries" object is a valid empty history, as checked above, but a missing one is
    // an error. So is an entry that lacks its messages or its chat.
    const QList<QJsonObject> broken{
        {},
        {{"entries", QJsonObject{{"c1", QJsonObject{{"chat", entry["chat"]}}}}}},
        {{"entries", QJsonObject{{"c1", QJsonObject{{"messages", QJsonArray()}}}}}},
    };
    for (const QJsonObject& form : broken)
        EXPECT_THROW(DeviceChatHistory::fromJson(form), JsonDecodingError);
}

// An answer saved by an earlier version, with "on device" as a flag beside
// the model's bare name, is read with the words in its name (in the
// language of the reading), and written back without the flag.
TEST(DeviceChatHistory, AnOlderOnDeviceFlagIsReadIntoTheModelsName)
{
    const LanguageScope russian(QStringLiteral("ru"));
    DeviceChatHistory history;
    history.save(chat("local:1", "Plans", 0), {message("a", "local", 5)});
    const QJsonObject saved = history.toJson();
    const QJsonObject stored = saved["entries"]["local:1"]["messages"][0].toObject();
    const struct {
        const char* name;
        std::optional<QString> model;
        std::optional<bool> flag;
        std::optional<QString> read;
    } cases[] = {
        {"a name and the flag", QStringLiteral("Tiny"), true, QStringLiteral("Tiny \u00B7 на устройстве")},
        {"the flag alone", std::nullopt, true, QStringLiteral("на устройстве")},
        {"a cloud model", QStringLiteral("GPT-4.1"), std::nullopt, QStringLiteral("GPT-4.1")},
        {"the flag off", QStringLiteral("Tiny"), false, QStringLiteral("Tiny")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QJsonObject old = stored;
        if (c.model)
            old.insert(QStringLiteral("model"), *c.model);
        // Tests whether there is a flag, not its value, so "the flag off" does write a false into
        // the message.
        if (c.flag)
            old.insert(QStringLiteral("onDevice"), *c.flag);
        // toObject() returns a copy, so a change to an inner object does not reach the outer one.
        // Each level is taken out, changed and inserted again, from the message up to the whole
        // form.
        QJsonObject form = saved;
        QJsonObject entries = form["entries"].toObject();
        QJsonObject entry = entries["local:1"].toObject();
        entry.insert(QStringLiteral("messages"), QJsonArray{old});
        entries.insert(QStringLiteral("local:1"), entry);
        form.insert(QStringLiteral("entries"), entries);
        const DeviceChatHistory read = DeviceChatHistory::fromJson(form);
        const QJsonObject written = read.toJson();
        const QJsonObject again = written["entries"]["local:1"]["messages"][0].toObject();
        // A missing key reads as an empty string, and every case expects some text, so a lost name
        // fails here.
        EXPECT_EQ(again.value(QStringLiteral("model")).toString(), c.read.value_or(QString()));
        EXPECT_FALSE(again.contains(QStringLiteral("onDevice")));
    }
}

}  // namespace device_chat_history_test
