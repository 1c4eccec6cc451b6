#pragma once

#include "DozudOru/calls/RecordingStep.h"
#include "api/schema/Schemas/TalkAiState.h"
#include "api/schema/Schemas/TalkRecording.h"
#include "api/schema/Schemas/TalkRecordingAnalysis.h"

#include <optional>

// Which analysis steps a finished call recording offers, from the
// recording and the chat's AI state. A transcript comes first; a summary
// is offered only once the transcript exists.
namespace RecordingActionsPlan {

struct Steps {
    RecordingStep transcript;
    std::optional<RecordingStep> summary;

    bool operator==(const Steps&) const = default;
};

// Nothing unless the recording is completed and analyses are offered.
std::optional<Steps> steps(const Components::Schemas::TalkRecording& recording, bool transcribe,
                           const std::optional<Components::Schemas::TalkAiState>& ai);

// Queued, running and failed analyses show their state; done and none do not.
bool showsStatus(const std::optional<Components::Schemas::TalkRecordingAnalysis::StatePayload>& state);

}  // namespace RecordingActionsPlan
