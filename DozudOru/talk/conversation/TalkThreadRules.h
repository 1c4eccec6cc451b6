#pragma once

#include "api/schema/Schemas/ReadTalkThreadBody.h"
#include "api/schema/Schemas/TalkAiState.h"
#include "api/schema/Schemas/TalkCall.h"
#include "api/schema/Schemas/TalkConfig.h"
#include "api/schema/Schemas/TalkMessage.h"
#include "api/schema/Schemas/TalkMessagePage.h"
#include "api/schema/Schemas/TalkPerson.h"
#include "api/schema/Schemas/TalkThread.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

// The pure rules of the conversation screen: which pin the bar shows, how
// a page joins the loaded history, grouping, read state, readers, rights
// of the message menu and the limits of files and recordings.
namespace TalkThreadRules {

using Components::Schemas::TalkMessage;
using Components::Schemas::TalkThread;

// One pinned message as the pinned bar shows it (seq 0 for the older
// single pin, which has none).
struct Pin {
    QString id;
    qint64 seq = 0;
    std::optional<QString> text;
    bool operator==(const Pin&) const = default;
};

// The thread's pins: the list when present (also when empty), else the
// single pin, else none.
QList<Pin> pins(const std::optional<TalkThread>& thread);
// The index of the pin the bar shows: the one named after a tap, else the
// first at or above the topmost visible message (the last when none is),
// else the first. -1 without pins.
int shownPin(const QList<Pin>& pins, const std::optional<QString>& nextPinId,
             const std::optional<qint64>& visibleSequence);

struct Merged {
    QList<TalkMessage> messages;
    // Older kept messages describe what lies further back: `hasMore` keeps
    // its value then.
    bool olderKept = false;
};
// The newest page over the shown history: a cached history is replaced
// whole; on a live screen older and newer loaded messages stay around it.
Merged mergePage(const QList<TalkMessage>& messages, const QList<TalkMessage>& page, bool showingCache);
// Whether the merged history has a hole below the newest page: messages
// older than the page were kept, the page has more before it, and its first
// message does not follow the newest kept one. Then the hole lies between
// the returned bounds (both exclusive); none when the history is whole.
struct Gap {
    qint64 after = 0;
    qint64 before = 0;
    bool operator==(const Gap&) const = default;
};
std::optional<Gap> gapBelowPage(const QList<TalkMessage>& merged, const QList<TalkMessage>& page, bool pageHasMore);
// Adds the messages of a page read after `gap.after` that fall inside the
// gap, keeping seq order.
QList<TalkMessage> filledGap(const QList<TalkMessage>& messages, const QList<TalkMessage>& page, const Gap& gap);
// The page's items older than what is loaded, in page order.
QList<TalkMessage> olderThan(const QList<TalkMessage>& page, qint64 firstSeq);
// Adds a stored message unless it is there, keeping the list in seq order.
QList<TalkMessage> accepted(QList<TalkMessage> messages, const TalkMessage& message);

bool sameDay(const QDateTime& a, const QDateTime& b);

// None unless it is the user's own plain message and read positions are
// known; else whether some member's position covers it.
std::optional<bool> readByPeer(const std::optional<TalkThread>& thread, const TalkMessage& message, const QString& me);
// The members whose read position covers the message, in member order.
QList<Components::Schemas::TalkPerson> readers(const std::optional<TalkThread>& thread, const TalkMessage& message);
// Whether a person's card offers writing: never to oneself, nor to the
// other person of this direct chat.
bool personCanWrite(const std::optional<TalkThread>& thread, const Components::Schemas::TalkPerson& person,
                    const QString& me);

// Read through the service's number or the local one, or inside a range.
bool isRead(const std::optional<TalkThread>& thread, qint64 readThrough, qint64 seq);
// The next read report: the read-through number first, else up to 100 of
// the smallest seen numbers.
Components::Schemas::ReadTalkThreadBody readReport(qint64 pendingThrough, const QSet<qint64>& pendingReads);

QString screenTitle(const std::optional<TalkThread>& thread);
QString screenSubtitle(const std::optional<TalkThread>& thread);
// The thread's call unless it ended.
std::optional<Components::Schemas::TalkCall> activeCall(const std::optional<TalkThread>& thread);
// "Today", "Yesterday" or the day and month name in the desktop's locale.
QString dayLabel(const QDate& day, const QDate& today);

// The largest file in bytes: the configuration's megabytes, else 20.
qint64 fileLimitMb(const std::optional<Components::Schemas::TalkConfig>& config);
qint64 fileLimitBytes(const std::optional<Components::Schemas::TalkConfig>& config);
// Files may be dropped into the thread.
bool takesFiles(const std::optional<TalkThread>& thread, const std::optional<Components::Schemas::TalkConfig>& config);

// The eight quick reactions in their fixed order.
QStringList reactionOrder();
// Fewer than four people reacted: chips show faces instead of counts.
bool compactReactions(const TalkMessage& message);
// The users who reacted with the emoji, in reaction order.
QStringList reactors(const TalkMessage& message, const QString& emoji);

// The thread may be written in and the message is neither deleted nor a
// system line.
bool answerable(const std::optional<TalkThread>& thread, const TalkMessage& message);
// A voice note of at most a minute, in a thread the user writes in whose
// chat AI is on, offers to be turned into text.
bool canTranscribe(const std::optional<TalkThread>& thread, const std::optional<Components::Schemas::TalkAiState>& ai,
                   const TalkMessage& message);

}  // namespace TalkThreadRules
