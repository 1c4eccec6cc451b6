/*
 * Turns an on or off request into one held sleep inhibition, whose token is given back when the
 * holding object is destroyed.
 */
#include "DozudOru/root/RecordingScreenAwake.h"

#include "platform/power/SleepInhibitor.h"

RecordingScreenAwake::Activity::~Activity()
{
    inhibitor_.end(token_);
}

RecordingScreenAwake::RecordingScreenAwake() : RecordingScreenAwake(SleepInhibitor::system()) {}

RecordingScreenAwake::RecordingScreenAwake(SleepInhibitor& inhibitor) : inhibitor_(inhibitor) {}

RecordingScreenAwake::~RecordingScreenAwake() = default;

void RecordingScreenAwake::setActive(bool on)
{
    if (!on) {
        activity_.reset();
        return;
    }
    // Asking again while one is held begins no second inhibition.
    if (activity_)
        return;
    activity_ = std::make_unique<Activity>(inhibitor_, inhibitor_.begin(reason));
}
