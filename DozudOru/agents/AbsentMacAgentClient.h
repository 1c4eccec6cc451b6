#pragma once

#include "DozudOru/agents/MacAgentClient.h"

// The client of a tool this computer does not have: its status says so and
// a prompt fails at once.
class AbsentMacAgentClient : public MacAgentClient {
public:
    using MacAgentClient::MacAgentClient;

    QCoro::Task<Status> status() override;
    QCoro::Task<QString> complete(QList<LocalMessage> prompt, std::optional<LocalFormat> format, int maxTokens,
                                  std::optional<QString> model) override;
};
