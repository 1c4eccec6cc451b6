/*
 * Maps each tool kind to its display name and its candidate executable names, and builds the list
 * of kinds to offer. The switches have no default branch, so a value outside the enumerators falls
 * through to an empty result.
 */
#include "DozudOru/agents/MacAgentKind.h"

#include "DozudOru/agents/MacAgentIsolation.h"

namespace MacAgentKinds {

QString title(MacAgentKind kind)
{
    switch (kind) {
    case MacAgentKind::codex:
        return QStringLiteral("Codex");
    case MacAgentKind::claude:
        return QStringLiteral("Claude Code");
    case MacAgentKind::teamclaude:
        return QStringLiteral("Claude · TeamClaude");
    case MacAgentKind::cursor:
        return QStringLiteral("Cursor Agent");
    }
    return {};
}

bool isClaude(MacAgentKind kind)
{
    return kind == MacAgentKind::claude || kind == MacAgentKind::teamclaude;
}

QStringList executableNames(MacAgentKind kind)
{
    switch (kind) {
    case MacAgentKind::codex:
        return {QStringLiteral("codex")};
    case MacAgentKind::claude:
        return {QStringLiteral("claude")};
    case MacAgentKind::teamclaude:
        return {QStringLiteral("tcclaude")};
    case MacAgentKind::cursor:
        return {QStringLiteral("cursor-agent"), QStringLiteral("agent")};
    }
    return {};
}

QList<MacAgentKind> offered()
{
    // Just one of the two Claude kinds gets into the list: with the launcher installed it is
    // codex, teamclaude, cursor, otherwise codex, claude, cursor.
    const MacAgentKind claude =
        MacAgentIsolation::teamClaudeInstalled() ? MacAgentKind::teamclaude : MacAgentKind::claude;
    return {MacAgentKind::codex, claude, MacAgentKind::cursor};
}

}  // namespace MacAgentKinds
