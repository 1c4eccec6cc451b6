#pragma once

#include <functional>

typedef struct _GstElement GstElement;

// A bin around one device element, a source (one "src" pad) or a sink (one
// "sink" pad), that can be rebuilt while its pipeline runs: a call then
// moves to another microphone or speaker without being negotiated again.
// The bin keeps the maker and asks it for every new element.
namespace GStreamerDeviceBin {

// A floating bin around the element `make` returns; none when it returns
// none. `make` must stay callable while the bin lives.
GstElement* wrap(std::function<GstElement*()> make);

// Puts a fresh element from the maker in place of the current one. A source
// is replaced at once; a sink as soon as no buffer is being handed to it
// (at once when none flows), so that no buffer meets a stopped sink. False
// when the maker gives none: the current element stays.
bool rebuild(GstElement* bin);

// The element inside a bin made by wrap(); not a new reference.
GstElement* device(GstElement* bin);

}  // namespace GStreamerDeviceBin
