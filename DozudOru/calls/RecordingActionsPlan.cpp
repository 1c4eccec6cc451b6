/*
 * Chooses the transcript and summary actions by checking what exists first, then what is in
 * progress, then whether the AI state allows a start. The first match wins, so a finished text
 * hides the state of its own analysis. Both steps read analysis states through showsStatus(), for
 * which a missing analysis is nothing to show.
 */
#include "DozudOru/calls/RecordingActionsPlan.h"

using Components::Schemas::TalkAiState;
using Components::Schemas::TalkRecording;
using Components::Schemas::TalkRecordingAnalysis;

namespace RecordingActionsPlan {

namespace {

std::optional<TalkRecordingAnalysis::StatePayload> stateOf(const std::optional<TalkRecordingAnalysis>& analysis)
{
    return analysis ? std::optional(analysis->state) : std::nullopt;
}

}  // namespace

std::optional<Steps> steps(const TalkRecording& recording, bool transcribe, const std::optional<TalkAiState>& ai)
{
    if (recording.status != TalkRecording::StatusPayload::completed || !transcribe)
        return std::nullopt;
    const TalkRecording::AnalysisPayload analysis = recording.analysis.value_or(TalkRecording::AnalysisPayload());
    if (!recording.transcript) {
        if (showsStatus(stateOf(analysis.transcript)))
            return Steps{RecordingStep::status, std::nullopt};
        // Starting a transcript needs the speech billing token, while the summary below needs
        // ready; without an AI state either one comes out as setup.
        const bool canStart = ai && ai->recordingSpeechBillingToken;
        return Steps{canStart ? RecordingStep::start : RecordingStep::setup, std::nullopt};
    }
    if (recording.summary)
        return Steps{RecordingStep::open, RecordingStep::open};
    if (showsStatus(stateOf(analysis.summary)))
        return Steps{RecordingStep::open, RecordingStep::status};
    const bool ready = ai && ai->ready;
    return Steps{RecordingStep::open, ready ? RecordingStep::start : RecordingStep::setup};
}

bool showsStatus(const std::optional<TalkRecordingAnalysis::StatePayload>& state)
{
    return state && *state != TalkRecordingAnalysis::StatePayload::done;
}

}  // namespace RecordingActionsPlan
