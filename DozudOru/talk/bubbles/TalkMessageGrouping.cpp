/*
 * Decides from a message and the one before it whether a new group begins, and from that whether
 * the author is shown.
 */
#include "DozudOru/talk/bubbles/TalkMessageGrouping.h"

namespace TalkMessageGrouping {

namespace {
constexpr qint64 groupGapSeconds = 600;
}

bool startsMessageGroup(qsizetype index, const QList<Components::Schemas::TalkMessage>& messages, const QTimeZone& zone)
{
    // Covers the first message and keeps both lookups below in range.
    if (index <= 0 || index >= messages.size())
        return true;
    const Components::Schemas::TalkMessage& previous = messages[index - 1];
    const Components::Schemas::TalkMessage& current = messages[index];
    if (previous.authorId != current.authorId)
        return true;
    if (previous.system)
        return true;
    if (previous.ai.has_value() != current.ai.has_value())
        return true;
    // Days are compared in the given zone: 23:59 and 00:01 fall into two groups though only two
    // minutes apart.
    if (previous.createdAt.toTimeZone(zone).date() != current.createdAt.toTimeZone(zone).date())
        return true;
    // Exactly 600 seconds still continues the group; 601 starts a new one.
    return previous.createdAt.secsTo(current.createdAt) > groupGapSeconds;
}

bool showsAuthor(qsizetype index, const QList<Components::Schemas::TalkMessage>& messages, bool showsAvatarColumn,
                 const QTimeZone& zone)
{
    return showsAvatarColumn && startsMessageGroup(index, messages, zone);
}

}  // namespace TalkMessageGrouping
