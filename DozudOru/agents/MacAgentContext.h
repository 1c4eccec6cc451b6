#pragma once

#include "ZazorKit/assistant/LocalAssistantContext.h"

// What of the account's context a coding agent gets to see.
namespace MacAgentContext {

// Nothing without the user's leave; otherwise at most 100 places and, of
// those places, at most 100 goals and habits and 100 tasks.
LocalAssistant::Context prepare(const LocalAssistant::Context& full, bool sharing);

}  // namespace MacAgentContext
