/*
 * Answers each question from its arguments alone, with no state kept between calls.
 */
#include "DozudOru/talk/bubbles/TalkCallHandlers.h"

namespace TalkCallHandlers {

std::optional<QString> focusAfterTiles(const std::optional<QString>& focused, const QList<QString>& tileIds)
{
    if (focused && !tileIds.contains(*focused))
        return std::nullopt;
    return focused;
}

bool keepsAwake(bool ringing)
{
    return !ringing;
}

bool previewPlays(bool loadedInPlayer, bool reduceMotion)
{
    return !loadedInPlayer && !reduceMotion;
}

SegmentEnd segmentEnd(bool error, std::optional<bool> finishedFlag, bool maxDuration)
{
    if (!error)
        return {true, false};
    // An error can still count as success when its flag says so; without a flag it counts as a
    // failure.
    return {finishedFlag.value_or(false), maxDuration};
}

}  // namespace TalkCallHandlers
