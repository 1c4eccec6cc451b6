#include "DozudOru/agents/MacAgentKind.h"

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

}  // namespace MacAgentKinds
