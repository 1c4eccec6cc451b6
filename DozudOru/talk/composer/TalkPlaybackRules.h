#pragma once

#include "api/schema/Schemas/TalkMessage.h"

// Which messages the conversation plays on after the one started.
namespace TalkPlaybackRules {

// A voice message that is not deleted and not a round video.
bool isPlayableVoice(const Components::Schemas::TalkMessage& message);

}  // namespace TalkPlaybackRules
