#pragma once

#include "api/schema/Schemas/SendTalkMessageBody.h"
#include "api/schema/Schemas/TalkConfig.h"
#include "api/schema/Schemas/TalkMessage.h"
#include "api/schema/Schemas/TalkThread.h"

#include <QtCore/QDateTime>
#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <optional>

class LocalStore;

// The chat screens' offline copies in the account's local store: the chat
// list and each conversation's newest messages, shown at once when a screen
// opens again, and the work the service has not acknowledged yet (unsent
// messages, read marks) so that it survives a restart. The store is the
// account's own and is erased with its files.
//
// Every failure of the store or of a stored row reads as no row and is
// logged; a row that no longer decodes is skipped, never a reason to drop
// the rest.
namespace TalkCache {

// A copy is shown only while it is younger than a day.
constexpr qint64 freshSeconds = 86400;
bool isFresh(const QDateTime& savedAt, const QDateTime& now);

struct ListHistory {
    QDateTime savedAt;
    Components::Schemas::TalkConfig config;
    QList<Components::Schemas::TalkThread> threads;
};

struct History {
    QDateTime savedAt;
    Components::Schemas::TalkThread thread;
    QList<Components::Schemas::TalkMessage> messages;
};

void saveList(LocalStore& store, const ListHistory& list);
// None when missing or its configuration does not decode.
std::optional<ListHistory> list(LocalStore& store);
void deleteList(LocalStore& store);

void saveHistory(LocalStore& store, const QString& threadId, const History& history);
// The copy with its newest `limit` messages, oldest first.
std::optional<History> history(LocalStore& store, const QString& threadId, int limit);
// Older cached messages, oldest first: the newest `limit` below `before`.
QList<Components::Schemas::TalkMessage> messages(LocalStore& store, const QString& threadId,
                                                 std::optional<qint64> before, int limit);

// Unsent messages in outbox order ("talk.outbox." + thread id). They are
// written entry by entry, so that two screens of one chat each change only
// the entries they touch and never drop the other's.
void saveOutboxEntry(LocalStore& store, const QString& threadId,
                     const Components::Schemas::SendTalkMessageBody& body);
void removeOutboxEntries(LocalStore& store, const QString& threadId, const QSet<QString>& clientIds);
QList<Components::Schemas::SendTalkMessageBody> outbox(LocalStore& store, const QString& threadId);

// Recorded notes and messages with attachments that are not sent yet, one
// JSON object per entry with its "id" ("talk.notes." and "talk.sends." +
// thread id), in the order they were first kept. Their files lie in the
// store's own folder (TalkUnsentFolder).
enum class Unsent { notes, sends };
void saveUnsent(LocalStore& store, Unsent kind, const QString& threadId, const QJsonObject& entry);
void removeUnsent(LocalStore& store, Unsent kind, const QString& threadId, const QString& id);
QList<QJsonObject> unsent(LocalStore& store, Unsent kind, const QString& threadId);
// Sequence numbers seen and not yet acknowledged ("talk.reads." + thread id).
void saveReads(LocalStore& store, const QString& threadId, const QSet<qint64>& reads);
QSet<qint64> reads(LocalStore& store, const QString& threadId);
// The read-through number not yet acknowledged ("talk.read-through." +
// thread id); none deletes it.
void saveReadThrough(LocalStore& store, const QString& threadId, std::optional<qint64> seq);
std::optional<qint64> readThrough(LocalStore& store, const QString& threadId);

// Forgets everything of a thread that is gone or closed to the user (the
// files of its unsent notes and messages are their owners' to delete).
void forgetThread(LocalStore& store, const QString& threadId);

}  // namespace TalkCache
