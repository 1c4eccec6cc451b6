#pragma once

#include <initializer_list>

// GStreamer for the room client: started once for the whole program, and
// asked whether the elements a room needs are installed.
namespace GStreamerRuntime {

// True once GStreamer is ready; false when it cannot start here.
bool start();
// True when GStreamer runs and has every element named (e.g. "webrtcbin").
bool hasElements(std::initializer_list<const char*> names);

}  // namespace GStreamerRuntime
