/*
 * Tells playable voice messages from the rest; an unset video flag counts as voice.
 */
#include "DozudOru/talk/composer/TalkPlaybackRules.h"

namespace TalkPlaybackRules {

bool isPlayableVoice(const Components::Schemas::TalkMessage& message)
{
    return !message.deletedAt && message.voice && !message.voice->video.value_or(false);
}

}  // namespace TalkPlaybackRules
