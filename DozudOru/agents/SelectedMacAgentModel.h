#pragma once

#include "DozudOru/agents/MacAgentClient.h"
#include "ZazorKit/assistant/LocalModel.h"

#include <memory>
#include <optional>

// A coding-agent client bound to the model the user chose for it (none:
// the tool's default), answering as any local model does.
class SelectedMacAgentModel : public LocalModel {
public:
    SelectedMacAgentModel(std::shared_ptr<MacAgentClient> client, std::optional<QString> modelID)
        : client_(std::move(client)), modelID_(std::move(modelID))
    {
    }

    const std::shared_ptr<MacAgentClient>& client() const { return client_; }
    const std::optional<QString>& modelID() const { return modelID_; }

    QCoro::Task<QString> complete(QList<LocalMessage> conversation, std::optional<LocalFormat> format,
                                  int maxTokens) override
    {
        return client_->complete(std::move(conversation), format, maxTokens, modelID_);
    }

private:
    std::shared_ptr<MacAgentClient> client_;
    std::optional<QString> modelID_;
};
