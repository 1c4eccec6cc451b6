#pragma once

#include "api/schema/Schemas/TalkMessage.h"

#include <QtCore/QList>
#include <QtCore/QTimeZone>

// Consecutive messages of one author form a group; its first message
// presents the author (name and avatar).
namespace TalkMessageGrouping {

// Whether the message at `index` starts a group: the first message; another
// author; after a system line; a change between assistant and human
// messages; another day in `zone`; or more than ten minutes after the one
// before.
bool startsMessageGroup(qsizetype index, const QList<Components::Schemas::TalkMessage>& messages,
                        const QTimeZone& zone = QTimeZone::systemTimeZone());

// Whether the bubble at `index` presents its author: only where the avatar
// column is shown, and there at the start of a group.
bool showsAuthor(qsizetype index, const QList<Components::Schemas::TalkMessage>& messages, bool showsAvatarColumn,
                 const QTimeZone& zone = QTimeZone::systemTimeZone());

}  // namespace TalkMessageGrouping
