#include "platform/room/plugin/GStreamerDeviceBin.h"

#include <gst/gst.h>

#include <utility>

namespace {

using Maker = std::function<GstElement*()>;

const char* const makerKey = "device-bin-maker";

void dropMaker(gpointer data)
{
    delete static_cast<Maker*>(data);
}

// The element's only pad: "src" for a source, "sink" for a sink.
GstPad* devicePad(GstElement* element, bool& isSource)
{
    GstPad* pad = gst_element_get_static_pad(element, "src");
    isSource = pad != nullptr;
    return pad ? pad : gst_element_get_static_pad(element, "sink");
}

// A sink that waited for a buffer before it reports being ready would
// hold the running pipeline's state back while it is swapped in.
void neverWaitForPreroll(GstElement* element)
{
    if (g_object_class_find_property(G_OBJECT_GET_CLASS(element), "async"))
        g_object_set(element, "async", FALSE, nullptr);
}

// Takes `fresh` (floating) into the bin in place of the current element
// and points the bin's pad at it.
void swapIn(GstElement* bin, GstElement* fresh)
{
    if (GstElement* old = GStreamerDeviceBin::device(bin)) {
        gst_element_set_state(old, GST_STATE_NULL);
        gst_bin_remove(GST_BIN(bin), old);
    }
    bool isSource = false;
    GstPad* inner = devicePad(fresh, isSource);
    gst_bin_add(GST_BIN(bin), fresh);
    GstPad* ghost = gst_element_get_static_pad(bin, isSource ? "src" : "sink");
    gst_ghost_pad_set_target(GST_GHOST_PAD(ghost), inner);
    gst_object_unref(ghost);
    gst_object_unref(inner);
    gst_element_sync_state_with_parent(fresh);
}

struct PendingSwap {
    GstElement* bin;
    GstElement* fresh;
};

GstPadProbeReturn swapWhenIdle(GstPad*, GstPadProbeInfo*, gpointer data)
{
    auto* swap = static_cast<PendingSwap*>(data);
    if (GstElement* fresh = std::exchange(swap->fresh, nullptr))
        swapIn(swap->bin, fresh);
    return GST_PAD_PROBE_REMOVE;
}

void dropSwap(gpointer data)
{
    auto* swap = static_cast<PendingSwap*>(data);
    if (swap->fresh)
        gst_object_unref(gst_object_ref_sink(swap->fresh));
    gst_object_unref(swap->bin);
    delete swap;
}

}  // namespace

namespace GStreamerDeviceBin {

GstElement* wrap(std::function<GstElement*()> make)
{
    GstElement* element = make ? make() : nullptr;
    if (!element)
        return nullptr;
    bool isSource = false;
    GstPad* inner = devicePad(element, isSource);
    if (!inner) {
        gst_object_unref(gst_object_ref_sink(element));
        return nullptr;
    }
    if (!isSource)
        neverWaitForPreroll(element);
    GstElement* bin = gst_bin_new(nullptr);
    // A sink swapped in reports ready on its own time, inside the bin.
    if (!isSource)
        g_object_set(bin, "async-handling", TRUE, nullptr);
    gst_bin_add(GST_BIN(bin), element);
    gst_element_add_pad(bin, gst_ghost_pad_new(isSource ? "src" : "sink", inner));
    gst_object_unref(inner);
    g_object_set_data_full(G_OBJECT(bin), makerKey, new Maker(std::move(make)), dropMaker);
    return bin;
}

bool rebuild(GstElement* bin)
{
    auto* make = static_cast<Maker*>(g_object_get_data(G_OBJECT(bin), makerKey));
    GstElement* fresh = make ? (*make)() : nullptr;
    if (!fresh)
        return false;
    if (GstPad* source = gst_element_get_static_pad(bin, "src")) {
        // A source's own thread stops with it: nothing is pushed meanwhile.
        gst_object_unref(source);
        swapIn(bin, fresh);
        return true;
    }
    neverWaitForPreroll(fresh);
    GstPad* sink = gst_element_get_static_pad(bin, "sink");
    if (!sink) {
        gst_object_unref(gst_object_ref_sink(fresh));
        return false;
    }
    // The pad that pushes into the bin tells when no buffer is on its way
    // (and holds the next one while the sink is swapped); with none
    // linked, nothing flows and the swap is done at once.
    GstPad* feeding = gst_pad_get_peer(sink);
    gst_object_unref(sink);
    if (!feeding) {
        swapIn(bin, fresh);
        return true;
    }
    gst_pad_add_probe(feeding, GST_PAD_PROBE_TYPE_IDLE, swapWhenIdle,
                      new PendingSwap{GST_ELEMENT(gst_object_ref(bin)), fresh}, dropSwap);
    gst_object_unref(feeding);
    return true;
}

GstElement* device(GstElement* bin)
{
    GstElement* found = nullptr;
    GST_OBJECT_LOCK(bin);
    if (GList* children = GST_BIN_CHILDREN(bin))
        found = GST_ELEMENT(children->data);
    GST_OBJECT_UNLOCK(bin);
    return found;
}

}  // namespace GStreamerDeviceBin
