#pragma once

#include <QtCore/QString>

#include <optional>

// The chat thread the conversation screen shows, so that notifications
// about it stay off the screen while the user reads it.
namespace TalkPresence {

std::optional<QString> openThreadId();
void setOpenThreadId(const std::optional<QString>& threadId);
// Clears the open thread only when it is still `threadId`.
void leave(const QString& threadId);

}  // namespace TalkPresence
