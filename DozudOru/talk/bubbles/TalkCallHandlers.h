#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// The decisions behind the call screen's and the video note's handlers,
// kept apart from their views so that both can be checked alone.
namespace TalkCallHandlers {

// The enlarged person after the call's tiles changed: cleared when that
// person's tile is gone.
std::optional<QString> focusAfterTiles(const std::optional<QString>& focused, const QList<QString>& tileIds);

// Whether the call screen keeps the system awake: always but while the call rings.
bool keepsAwake(bool ringing);

// Whether a video note's looping preview runs: not while the shared player
// has the note's message loaded, and never with reduced motion.
bool previewPlays(bool loadedInPlayer, bool reduceMotion);

// How a recorded segment ended. `error` is absent for a clean stop;
// `finishedFlag` is the recorder's "finished successfully" flag of the
// error, when it carries one; `maxDuration` that the error is the
// maximum-duration one.
struct SegmentEnd {
    bool success = false;
    bool maxDurationReached = false;
    bool operator==(const SegmentEnd&) const = default;
};
SegmentEnd segmentEnd(bool error, std::optional<bool> finishedFlag, bool maxDuration);

}  // namespace TalkCallHandlers
