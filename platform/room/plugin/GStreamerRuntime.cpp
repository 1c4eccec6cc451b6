/*
 * Starts GStreamer on first use and looks up element factories by name.
 */
#include "platform/room/plugin/GStreamerRuntime.h"

#include <gst/gst.h>

#include <initializer_list>

namespace GStreamerRuntime {

bool start()
{
    // The first result is kept, failure included: later calls return false without trying again.
    static const bool started = gst_init_check(nullptr, nullptr, nullptr);
    return started;
}

bool hasElements(std::initializer_list<const char*> names)
{
    if (!start())
        return false;
    for (const char* name : names) {
        GstElementFactory* factory = gst_element_factory_find(name);
        if (!factory)
            return false;
        gst_object_unref(factory);
    }
    return true;
}

}  // namespace GStreamerRuntime
