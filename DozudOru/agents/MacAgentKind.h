#pragma once

#include "api/records/WireWords.h"

#include <QtCore/QHashFunctions>
#include <QtCore/QString>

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

}  // namespace MacAgentKinds
