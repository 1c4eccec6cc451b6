/*
 * Decides what a conversation shows and allows, from the thread, message lists and settings passed
 * in; it keeps no state, and results come back as new values. History goes through three steps:
 * mergePage puts a fetched page into the loaded list, gapBelowPage looks for a hole under that
 * page, and filledGap splices in what was fetched for the hole. These steps rely on lists that
 * ascend by seq. Most of the other functions answer yes-or-no questions about reading, writing and
 * files, or produce the texts of the header and day lines.
 */
#include "DozudOru/talk/conversation/TalkThreadRules.h"

#include "l10n/engine/L10n.h"
#include "l10n/engine/SystemDates.h"
#include "l10n/generated/Talk.h"

#include <QtCore/QLocale>

#include <algorithm>

using Components::Schemas::ReadTalkThreadBody;
using Components::Schemas::TalkCall;
using Components::Schemas::TalkCallStatus;
using Components::Schemas::TalkConfig;
using Components::Schemas::TalkPerson;
using Components::Schemas::TalkReadRange;

namespace TalkThreadRules {

namespace {

// A read report names at most this many single numbers.
constexpr int reportBatch = 100;

// Both ends of a range count: 5 to 7 covers 5 and 7 but not 8. Absent ranges cover nothing.
bool covers(const std::optional<QList<TalkReadRange>>& ranges, qint64 seq)
{
    if (!ranges)
        return false;
    return std::any_of(ranges->cbegin(), ranges->cend(),
                       [seq](const TalkReadRange& range) { return range.from <= seq && seq <= range.to; });
}

// A member reads up to a mark and may also have read later messages out of order: with the mark at
// 10 and a range 14 to 15, message 15 is read and 12 is not.
bool hasRead(const TalkThread::MemberReadsPayloadPayload& entry, qint64 seq)
{
    return entry.seq >= seq || covers(entry.ranges, seq);
}

}  // namespace

QList<Pin> pins(const std::optional<TalkThread>& thread)
{
    QList<Pin> out;
    if (!thread)
        return out;
    // When the list is present it decides alone, even if empty; the single pin counts only without
    // it.
    if (thread->pinnedMessages) {
        for (const auto& pin : *thread->pinnedMessages)
            out.append(Pin{pin.id, pin.seq, pin.text});
        return out;
    }
    // This form gets 0 as its number, which passes shownPin's position test for any visible number
    // from 0 up.
    if (thread->pinnedMessage)
        out.append(Pin{thread->pinnedMessage->id, 0, thread->pinnedMessage->text});
    return out;
}

int shownPin(const QList<Pin>& pins, const std::optional<QString>& nextPinId,
             const std::optional<qint64>& visibleSequence)
{
    if (pins.isEmpty())
        return -1;
    // An explicitly chosen pin wins over the scroll position. If it is no longer pinned, the loop
    // finds nothing and the position decides.
    if (nextPinId) {
        for (int i = 0; i < pins.size(); ++i) {
            if (pins[i].id == *nextPinId)
                return i;
        }
    }
    if (visibleSequence) {
        // The first pin at or before the visible message is taken. With pins at 90, 50 and 20,
        // visible 60 gives index 1; visible 10 matches none, so the last index, 2, is returned.
        for (int i = 0; i < pins.size(); ++i) {
            if (pins[i].seq <= *visibleSequence)
                return i;
        }
        return int(pins.size()) - 1;
    }
    return 0;
}

Merged mergePage(const QList<TalkMessage>& messages, const QList<TalkMessage>& page, bool showingCache)
{
    // Cached messages are replaced outright, so none of them survive next to fetched ones.
    if (showingCache)
        return Merged{page, false};
    QList<TalkMessage> older;
    QList<TalkMessage> newer;
    for (const TalkMessage& message : messages) {
        // The empty test has to come first, as it guards first() and last(). Within the page's
        // span the page decides: with 5 to 9 loaded and a page of 7 and 9, messages 5 and 6 stay
        // and 8 disappears. An empty page leaves the list as it was.
        if (page.isEmpty() || message.seq < page.first().seq)
            older.append(message);
        else if (message.seq > page.last().seq)
            newer.append(message);
    }
    const bool olderKept = !older.isEmpty();
    older.append(page);
    older.append(newer);
    return Merged{older, olderKept};
}

std::optional<Gap> gapBelowPage(const QList<TalkMessage>& merged, const QList<TalkMessage>& page, bool pageHasMore)
{
    // If nothing older exists beyond the page, a jump in the numbers below it hides no messages.
    if (page.isEmpty() || !pageHasMore)
        return std::nullopt;
    const qint64 first = page.first().seq;
    std::optional<qint64> newestKept;
    for (const TalkMessage& message : merged) {
        if (message.seq < first)
            newestKept = message.seq;
    }
    // Neighbouring numbers leave no room: 60 kept under a page starting at 61 is no gap, while 40
    // kept gives Gap{40, 61}, with 41 to 60 to be fetched.
    if (!newestKept || *newestKept + 1 >= first)
        return std::nullopt;
    return Gap{*newestKept, first};
}

QList<TalkMessage> filledGap(const QList<TalkMessage>& messages, const QList<TalkMessage>& page, const Gap& gap)
{
    QList<TalkMessage> inside;
    for (const TalkMessage& message : page) {
        // Both bounds are messages already held, so they are excluded; a page that overlaps the
        // loaded history adds no duplicates.
        if (message.seq > gap.after && message.seq < gap.before)
            inside.append(message);
    }
    if (inside.isEmpty())
        return messages;
    QList<TalkMessage> out;
    out.reserve(messages.size() + inside.size());
    for (const TalkMessage& message : messages) {
        // The new messages go in just before the first one at or past the upper bound. Clearing
        // them makes this happen once.
        if (message.seq >= gap.before && !inside.isEmpty()) {
            out.append(inside);
            inside.clear();
        }
        // Entries already inside the gap are left out, so one that the page also holds does not
        // appear twice.
        if (message.seq <= gap.after || message.seq >= gap.before)
            out.append(message);
    }
    // Adds something only if no message reached the upper bound; otherwise the list was emptied
    // above.
    out.append(inside);
    return out;
}

QList<TalkMessage> olderThan(const QList<TalkMessage>& page, qint64 firstSeq)
{
    QList<TalkMessage> out;
    for (const TalkMessage& message : page) {
        if (message.seq < firstSeq)
            out.append(message);
    }
    return out;
}

QList<TalkMessage> accepted(QList<TalkMessage> messages, const TalkMessage& message)
{
    const bool known = std::any_of(messages.cbegin(), messages.cend(),
                                   [&](const TalkMessage& entry) { return entry.id == message.id; });
    // A message with a known id changes nothing: the held copy stays, even if the new one differs.
    if (known)
        return messages;
    messages.append(message);
    // A late arrival moves to its place by number, and equal numbers keep their order of arrival.
    std::stable_sort(messages.begin(), messages.end(),
                     [](const TalkMessage& a, const TalkMessage& b) { return a.seq < b.seq; });
    return messages;
}

bool sameDay(const QDateTime& a, const QDateTime& b)
{
    // Days are compared in local time: 23:30 and 00:30 UTC fall on one day at UTC+3.
    return a.toLocalTime().date() == b.toLocalTime().date();
}

std::optional<bool> readByPeer(const std::optional<TalkThread>& thread, const TalkMessage& message, const QString& me)
{
    // No value means that a read state does not apply or is unknown, which differs from false,
    // where no entry has reached the message.
    if (message.authorId != me || message.ai || !thread || !thread->memberReads)
        return std::nullopt;
    const auto& reads = *thread->memberReads;
    return std::any_of(reads.cbegin(), reads.cend(), [&](const auto& entry) { return hasRead(entry, message.seq); });
}

QList<TalkPerson> readers(const std::optional<TalkThread>& thread, const TalkMessage& message)
{
    QList<TalkPerson> out;
    if (!thread || !thread->memberReads)
        return out;
    QSet<QString> ids;
    for (const auto& entry : *thread->memberReads) {
        if (hasRead(entry, message.seq))
            ids.insert(entry.userId);
    }
    // Walking the members gives the result their order and leaves out readers who are not in the
    // member list.
    for (const TalkPerson& member : thread->members) {
        if (ids.contains(member.id))
            out.append(member);
    }
    return out;
}

bool personCanWrite(const std::optional<TalkThread>& thread, const TalkPerson& person, const QString& me)
{
    if (person.id == me)
        return false;
    // In a direct thread its members are refused too; in other kinds, or without a thread, anyone
    // but the user passes.
    if (thread && thread->kind == Components::Schemas::TalkThreadKind::direct) {
        return std::none_of(thread->members.cbegin(), thread->members.cend(),
                            [&](const TalkPerson& member) { return member.id == person.id; });
    }
    return true;
}

bool isRead(const std::optional<TalkThread>& thread, qint64 readThrough, qint64 seq)
{
    // The further of the two marks counts: with readSeq 20 and readThrough 25, message 23 is read.
    if (seq <= std::max(thread ? thread->readSeq : 0, readThrough))
        return true;
    return thread && covers(thread->readRanges, seq);
}

ReadTalkThreadBody readReport(qint64 pendingThrough, const QSet<qint64>& pendingReads)
{
    ReadTalkThreadBody body;
    // A report carries either a mark or single numbers. While a mark is pending the single ones
    // are left out, and the caller's set is not altered.
    if (pendingThrough >= 1) {
        body.seq = pendingThrough;
        return body;
    }
    QList<qint64> seen(pendingReads.cbegin(), pendingReads.cend());
    // A QSet has no order, so sorting makes the batch the lowest numbers: of 250 pending, the
    // first 100 are reported.
    std::sort(seen.begin(), seen.end());
    body.seen = seen.mid(0, reportBatch);
    return body;
}

QString screenTitle(const std::optional<TalkThread>& thread)
{
    if (!thread)
        return QString();
    return thread->saved.value_or(false) ? L10n::Talk::saved() : thread->title;
}

QString screenSubtitle(const std::optional<TalkThread>& thread)
{
    if (!thread)
        return QString();
    if (thread->saved.value_or(false))
        return L10n::Talk::savedHint();
    return L10n::Talk::membersCount(QString::number(thread->members.size()));
}

std::optional<TalkCall> activeCall(const std::optional<TalkThread>& thread)
{
    if (!thread || !thread->call || thread->call->status == TalkCallStatus::ended)
        return std::nullopt;
    return thread->call;
}

QString dayLabel(const QDate& day, const QDate& today)
{
    if (day == today)
        return L10n::Talk::today();
    if (day == today.addDays(-1))
        return L10n::Talk::yesterday();
    // The day and full month as the desktop's locale writes them.
    return L10n::SystemDates().longDate(day, false);
}

qint64 fileLimitMb(const std::optional<TalkConfig>& config)
{
    // Until the configuration is loaded the limit is 20, which fileLimitBytes turns into 20971520
    // bytes.
    return config ? config->fileMaxMb : 20;
}

qint64 fileLimitBytes(const std::optional<TalkConfig>& config)
{
    return fileLimitMb(config) * 1048576;
}

bool takesFiles(const std::optional<TalkThread>& thread, const std::optional<TalkConfig>& config)
{
    if (!thread || !thread->canWrite || !config || !config->files)
        return false;
    // Absent permissions restrict nothing, whereas an absent thread or configuration has already
    // refused files above.
    return !thread->permissions || thread->permissions->files;
}

QStringList reactionOrder()
{
    QStringList out;
    for (const auto emoji : Components::Schemas::allCases<TalkMessage::ReactionsPayloadPayload::EmojiPayload>())
        out.append(Components::Schemas::toRaw(emoji));
    return out;
}

bool compactReactions(const TalkMessage& message)
{
    QSet<QString> people;
    for (const auto& reaction : message.reactions.value_or(QList<TalkMessage::ReactionsPayloadPayload>()))
        people.insert(reaction.userId);
    // People are counted, not reactions: one person with five reactions counts once. Three people
    // are still compact, four are not.
    return people.size() < 4;
}

QStringList reactors(const TalkMessage& message, const QString& emoji)
{
    QStringList out;
    for (const auto& reaction : message.reactions.value_or(QList<TalkMessage::ReactionsPayloadPayload>())) {
        if (Components::Schemas::toRaw(reaction.emoji) == emoji)
            out.append(reaction.userId);
    }
    return out;
}

bool answerable(const std::optional<TalkThread>& thread, const TalkMessage& message)
{
    return thread && thread->canWrite && !message.system && !message.deletedAt;
}

bool canTranscribe(const std::optional<TalkThread>& thread, const std::optional<Components::Schemas::TalkAiState>& ai,
                   const TalkMessage& message)
{
    // A note of 61 seconds or more is refused, and so is any note while the AI state is not
    // loaded.
    return thread && thread->canWrite && ai && ai->enabled && message.voice && message.voice->seconds < 61 &&
           !message.deletedAt;
}

}  // namespace TalkThreadRules
