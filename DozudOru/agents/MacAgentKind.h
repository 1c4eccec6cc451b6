#pragma once

#include "api/records/WireWords.h"

#include <QtCore/QHashFunctions>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

// The coding-agent tools the assistant can hand a question to.
enum class MacAgentKind { codex, claude, teamclaude, cursor };

constexpr std::array<std::pair<MacAgentKind, const char*>, 4> wireWords(MacAgentKind)
{
    return {{{MacAgentKind::codex, "codex"},
             {MacAgentKind::claude, "claude"},
             {MacAgentKind::teamclaude, "teamclaude"},
             {MacAgentKind::cursor, "cursor"}}};
}

inline size_t qHash(MacAgentKind kind, size_t seed = 0) noexcept
{
    return ::qHash(int(kind), seed);
}

namespace MacAgentKinds {

// The tool's display name.
QString title(MacAgentKind kind);
// The two ways of reaching the Claude tool.
bool isClaude(MacAgentKind kind);
// The names the tool's executable may have, in the order they are tried.
QStringList executableNames(MacAgentKind kind);
// The three kinds offered to the user: codex, the Claude kind (TeamClaude's
// launcher when it is installed, else the Claude tool itself) and Cursor.
QList<MacAgentKind> offered();

}  // namespace MacAgentKinds
