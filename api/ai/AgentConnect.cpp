/*
 * Tests the access gates first, then the connection kinds.
 */
#include "api/ai/AgentConnect.h"

using Components::Schemas::AgentAccess;

bool Components::Schemas::canConnect(const AgentAccess& access)
{
    using Kind = AgentAccess::AllowedKindsPayloadPayload;
    if (!access.enabled || !access.allowed || access.allowedScopes.isEmpty())
        return false;
    // A personal token suffices alone; with only oauth in allowedKinds and mcpOauthEnabled false,
    // the answer is false.
    return access.allowedKinds.contains(Kind::pat)
           || (access.mcpOauthEnabled && access.allowedKinds.contains(Kind::oauth));
}
