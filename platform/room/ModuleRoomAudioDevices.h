#pragma once

#include "platform/room/RoomAudioDevices.h"

// The room module's audio devices, loaded the first time anything is asked
// of them. Without the module there are no devices to list or choose.
class ModuleRoomAudioDevices final : public RoomAudioDevices {
public:
    QList<Device> inputs() const override;
    QList<Device> outputs() const override;
    void setInput(const std::optional<QString>& id) override;
    void setOutput(const std::optional<QString>& id) override;
    std::optional<QString> input() const override;
    std::optional<QString> output() const override;
    QString currentInputName() const override;
    QString currentOutputName() const override;

private:
    // The module's devices; null when the module cannot be loaded.
    static RoomAudioDevices* loaded();
};
