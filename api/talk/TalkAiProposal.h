#pragma once

#include "api/ai/AssistantResult.h"

#include <QtCore/QJsonValue>

#include <optional>

// What the chat AI proposed with its answer: the tasks and changes the asker
// may take over. Read from the "proposal" key of the answer; the answer's
// other keys (the message the AI posted) are left to the thread's reload.
struct TalkAiProposal {
    std::optional<AssistantResult> proposal;

    bool operator==(const TalkAiProposal&) const = default;

    static TalkAiProposal fromJson(const QJsonValue& value);
};
