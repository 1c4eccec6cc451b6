#pragma once

#include "api/schema/Schemas/TalkCall.h"
#include "api/schema/Schemas/TalkCallEndReason.h"
#include "api/schema/Schemas/TalkMessage.h"
#include "api/schema/Schemas/TalkPerson.h"

#include <QtCore/QString>

#include <optional>

// One-line texts of the chat screens.
namespace TalkText {

// The line of a message: deleted, a created task, a call, its text (an
// AI answer without its markdown), a voice or video note, its first file.
QString preview(const Components::Schemas::TalkMessage& message);
// The line of a call record: how it ended, else its kind and length.
QString callLine(bool video, std::optional<Components::Schemas::TalkCallEndReason> endReason,
                 std::optional<qint64> seconds);
// The names of the call's participants other than `me`, as the members
// list names them, joined by ", "; participants not among the members are
// left out.
QString participantNames(const Components::Schemas::TalkCall& call,
                         const QList<Components::Schemas::TalkPerson>& members, const QString& me);
// The unread count of a row: up to 99, then "99+"; empty for none.
QString unreadCount(qint64 unread);

}  // namespace TalkText

// A stable number for a text (0 to 65535), the same on every device: it
// picks an author's colour from a palette.
quint16 talkNameHash(const QString& text);
