#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// The audio devices the room client records from and plays to. One for the
// whole program: it exists with or without a room, and a room opened later
// uses the devices chosen here.
class RoomAudioDevices {
public:
    struct Device {
        QString id;
        QString name;

        bool operator==(const Device&) const = default;
    };

    virtual ~RoomAudioDevices() = default;

    // Read afresh on every call, in the system's order.
    virtual QList<Device> inputs() const = 0;
    virtual QList<Device> outputs() const = 0;
    // None selects the system's default device. An id that is no longer
    // there selects the default as well.
    virtual void setInput(const std::optional<QString>& id) = 0;
    virtual void setOutput(const std::optional<QString>& id) = 0;
    // None while the system's default is used.
    virtual std::optional<QString> input() const = 0;
    virtual std::optional<QString> output() const = 0;
    // The name of the device in use (the default's when none is chosen).
    virtual QString currentInputName() const = 0;
    virtual QString currentOutputName() const = 0;

    // The desktop's devices.
    static RoomAudioDevices& system();
};
