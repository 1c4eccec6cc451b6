#include "DozudOru/agents/MacAgentClient.h"

namespace mac_agent_client {

const char* kindWord(MacAgentClient::Failure::Kind kind)
{
    using Kind = MacAgentClient::Failure::Kind;
    switch (kind) {
    case Kind::invalidResponse:
        return "invalidResponse";
    case Kind::requestTooLarge:
        return "requestTooLarge";
    case Kind::busy:
        return "busy";
    case Kind::timedOut:
        return "timedOut";
    case Kind::agentFailed:
        return "agentFailed";
    case Kind::cancelled:
        return "cancelled";
    }
    return "";
}

}  // namespace mac_agent_client

MacAgentClient::Failure::Failure(Kind kind)
    : kind_(kind), what_(QByteArray("coding agent: ") + mac_agent_client::kindWord(kind))
{
}
