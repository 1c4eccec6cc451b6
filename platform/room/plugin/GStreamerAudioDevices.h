#pragma once

#include "platform/room/RoomAudioDevices.h"

#include <QtCore/QMutex>

#include <memory>
#include <vector>

typedef struct _GstElement GstElement;

// The desktop's audio devices as GStreamer's device monitor lists them. The
// room client asks it for the elements to record from and play to, so that
// a room follows the devices chosen here, during a call too: a new choice
// rebuilds the device inside every element made here that still runs.
class GStreamerAudioDevices final : public RoomAudioDevices {
public:
    GStreamerAudioDevices();
    ~GStreamerAudioDevices() override;

    QList<Device> inputs() const override;
    QList<Device> outputs() const override;
    void setInput(const std::optional<QString>& id) override;
    void setOutput(const std::optional<QString>& id) override;
    std::optional<QString> input() const override;
    std::optional<QString> output() const override;
    QString currentInputName() const override;
    QString currentOutputName() const override;

    // A new element for the chosen device, or the system's default one; a
    // floating reference, none when GStreamer cannot make one. It is a bin
    // (GStreamerDeviceBin) that must not outlive this object.
    GstElement* createSource();
    GstElement* createSink();

private:
    // An element made here, held weakly.
    struct Made;
    GstElement* keep(GstElement* bin, bool source);
    // Rebuilds the elements of one direction that still exist.
    void rebuildLive(bool sources);

    mutable QMutex mutex_;
    std::optional<QString> input_;
    std::optional<QString> output_;
    std::vector<std::unique_ptr<Made>> made_;
};
