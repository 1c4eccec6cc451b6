#pragma once

#include "api/schema/Schemas/AgentAccess.h"

namespace Components::Schemas {

// Whether an outside agent can be connected to the account now: access is
// on and allowed with at least one scope, by personal token, or by OAuth
// while OAuth for agents is on.
bool canConnect(const AgentAccess& access);

}  // namespace Components::Schemas
