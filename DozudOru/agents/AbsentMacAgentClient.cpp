/*
 * Stands in for a tool that is not installed: status() finishes at once with a default Status, and
 * complete() throws agentFailed.
 */
#include "DozudOru/agents/AbsentMacAgentClient.h"

QCoro::Task<MacAgentClient::Status> AbsentMacAgentClient::status()
{
    co_return Status{};
}

QCoro::Task<QString> AbsentMacAgentClient::complete(QList<LocalMessage>, std::optional<LocalFormat>, int,
                                                    std::optional<QString>)
{
    // The co_return below is never reached; it makes this body a coroutine, so the failure arrives
    // when the task is awaited.
    throw Failure(Failure::Kind::agentFailed);
    co_return QString();
}
