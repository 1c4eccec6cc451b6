#pragma once

#include "platform/room/RoomAudioDevices.h"

#include <QtCore/QMutex>

typedef struct _GstElement GstElement;

// The desktop's audio devices as GStreamer's device monitor lists them. The
// room client asks it for the elements to record from and play to, so that
// a room follows the devices chosen here.
class GStreamerAudioDevices final : public RoomAudioDevices {
public:
    QList<Device> inputs() const override;
    QList<Device> outputs() const override;
    void setInput(const std::optional<QString>& id) override;
    void setOutput(const std::optional<QString>& id) override;
    std::optional<QString> input() const override;
    std::optional<QString> output() const override;
    QString currentInputName() const override;
    QString currentOutputName() const override;

    // A new element for the chosen device, or the system's default one; a
    // floating reference, none when GStreamer cannot make one.
    GstElement* createSource() const;
    GstElement* createSink() const;

private:
    mutable QMutex mutex_;
    std::optional<QString> input_;
    std::optional<QString> output_;
};
