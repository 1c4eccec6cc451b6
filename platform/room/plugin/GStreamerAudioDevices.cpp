/*
 * Lists the desktop's microphones and speakers and makes GStreamer bins that record from or play
 * to the chosen one. Each bin is wrapped around a function that reads the current choice, and is
 * remembered by weak reference. Changing a choice stores it and then rebuilds the live bins of
 * that direction, so running audio moves to the new device. One mutex guards both choices and the
 * list of bins, and is released before a rebuild.
 */
#include "platform/room/plugin/GStreamerAudioDevices.h"

#include "platform/room/plugin/GStreamerDeviceBin.h"
#include "platform/room/plugin/GStreamerRuntime.h"

#include <gst/gst.h>

namespace {

// A device's stable id: what the sound server calls it, else its name.
QString deviceId(GstDevice* device)
{
    // The first key that is present decides: a device with both "node.name" and "device.name" gets
    // the former. If that value is empty, the search still ends and the display name is used.
    QString id;
    if (GstStructure* props = gst_device_get_properties(device)) {
        for (const char* key : {"node.name", "device.name", "alsa.id", "device.string"}) {
            if (const gchar* value = gst_structure_get_string(props, key)) {
                id = QString::fromUtf8(value);
                break;
            }
        }
        gst_structure_free(props);
    }
    if (id.isEmpty()) {
        gchar* name = gst_device_get_display_name(device);
        id = QString::fromUtf8(name);
        g_free(name);
    }
    return id;
}

// Calls `each` with every device of a class ("Audio/Source", "Audio/Sink")
// until it returns true.
template <class Each> void forEachDevice(const char* deviceClass, Each each)
{
    if (!GStreamerRuntime::start())
        return;
    GstDeviceMonitor* monitor = gst_device_monitor_new();
    gst_device_monitor_add_filter(monitor, deviceClass, nullptr);
    // The monitor is not started, so this probes the devices present at the moment of the call.
    // The list and its references are freed below, so a callback has to take what it needs before
    // it returns.
    GList* devices = gst_device_monitor_get_devices(monitor);
    bool done = false;
    for (GList* item = devices; item && !done; item = item->next)
        done = each(GST_DEVICE(item->data));
    g_list_free_full(devices, gst_object_unref);
    gst_object_unref(monitor);
}

QList<RoomAudioDevices::Device> listOf(const char* deviceClass)
{
    QList<RoomAudioDevices::Device> list;
    forEachDevice(deviceClass, [&](GstDevice* device) {
        gchar* name = gst_device_get_display_name(device);
        list.append({deviceId(device), QString::fromUtf8(name)});
        g_free(name);
        return false;
    });
    return list;
}

GstElement* createFor(const char* deviceClass, const std::optional<QString>& id, const char* fallback)
{
    // Stays null without a choice, when the chosen device is not plugged in or when it gives no
    // element; the fallback then lets the sound system pick. The result is null if that cannot be
    // made either.
    GstElement* element = nullptr;
    if (id) {
        forEachDevice(deviceClass, [&](GstDevice* device) {
            if (deviceId(device) != *id)
                return false;
            element = gst_device_create_element(device, nullptr);
            return true;
        });
    }
    if (!element && GStreamerRuntime::start())
        element = gst_element_factory_make(fallback, nullptr);
    return element;
}

QString nameOf(const QList<RoomAudioDevices::Device>& devices, const std::optional<QString>& id)
{
    // Without a choice, or with one that is not in the list, the name of the first device is
    // given; an empty list gives an empty name.
    for (const auto& device : devices)
        if (id && device.id == *id)
            return device.name;
    return devices.isEmpty() ? QString() : devices.first().name;
}

}  // namespace

QList<RoomAudioDevices::Device> GStreamerAudioDevices::inputs() const
{
    return listOf("Audio/Source");
}

QList<RoomAudioDevices::Device> GStreamerAudioDevices::outputs() const
{
    return listOf("Audio/Sink");
}

// Held by pointer in the list because GLib records the address of a GWeakRef, which must not move
// when the list grows or shrinks.
struct GStreamerAudioDevices::Made {
    GWeakRef element;
    bool source = false;
};

GStreamerAudioDevices::GStreamerAudioDevices() = default;

GStreamerAudioDevices::~GStreamerAudioDevices()
{
    // Unregisters each weak reference before its memory goes; otherwise a bin that outlives this
    // object would write into freed memory when it ends.
    for (const auto& made : made_)
        g_weak_ref_clear(&made->element);
}

void GStreamerAudioDevices::setInput(const std::optional<QString>& id)
{
    {
        // The lock ends with this block because rebuildLive takes the same mutex, which is not
        // recursive. An unchanged choice returns early, so running audio is not interrupted for
        // nothing.
        QMutexLocker lock(&mutex_);
        if (input_ == id)
            return;
        input_ = id;
    }
    rebuildLive(true);
}

void GStreamerAudioDevices::setOutput(const std::optional<QString>& id)
{
    {
        QMutexLocker lock(&mutex_);
        if (output_ == id)
            return;
        output_ = id;
    }
    rebuildLive(false);
}

GstElement* GStreamerAudioDevices::keep(GstElement* bin, bool source)
{
    if (!bin)
        return nullptr;
    QMutexLocker lock(&mutex_);
    auto made = std::make_unique<Made>();
    // A weak reference does not keep the bin alive, so its end is up to the pipeline it is put in.
    g_weak_ref_init(&made->element, bin);
    made->source = source;
    made_.push_back(std::move(made));
    return bin;
}

void GStreamerAudioDevices::rebuildLive(bool sources)
{
    // Collected first: rebuilding asks for the choice, under the same lock.
    QList<GstElement*> live;
    {
        QMutexLocker lock(&mutex_);
        std::erase_if(made_, [&](const std::unique_ptr<Made>& made) {
            // Gives a strong reference, or null when the bin is gone, in which case its entry is
            // cleared and erased. Bins of the other direction give the reference back at once; the
            // wanted ones keep it until they are rebuilt, so they cannot vanish after the lock is
            // released.
            auto* element = static_cast<GstElement*>(g_weak_ref_get(&made->element));
            if (!element) {
                g_weak_ref_clear(&made->element);
                return true;
            }
            if (made->source == sources)
                live.append(element);
            else
                gst_object_unref(element);
            return false;
        });
    }
    for (GstElement* element : std::as_const(live)) {
        GStreamerDeviceBin::rebuild(element);
        gst_object_unref(element);
    }
}

std::optional<QString> GStreamerAudioDevices::input() const
{
    QMutexLocker lock(&mutex_);
    return input_;
}

std::optional<QString> GStreamerAudioDevices::output() const
{
    QMutexLocker lock(&mutex_);
    return output_;
}

QString GStreamerAudioDevices::currentInputName() const
{
    return nameOf(inputs(), input());
}

QString GStreamerAudioDevices::currentOutputName() const
{
    return nameOf(outputs(), output());
}

GstElement* GStreamerAudioDevices::createSource()
{
    // The function reads input() each time it runs, so a rebuild gets the new choice and not the
    // one at creation. It holds a bare `this`, so this object has to outlive any rebuild.
    return keep(GStreamerDeviceBin::wrap([this] { return createFor("Audio/Source", input(), "autoaudiosrc"); }), true);
}

GstElement* GStreamerAudioDevices::createSink()
{
    return keep(GStreamerDeviceBin::wrap([this] { return createFor("Audio/Sink", output(), "autoaudiosink"); }), false);
}
