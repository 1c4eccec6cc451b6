/*
 * Forwards audio device calls to an object that a function in the room module returns. The methods
 * reach it through loaded(), which looks the function up by symbol and hands back the same pointer
 * afterwards. When that pointer is null, the getters answer with an empty list, nullopt or an
 * empty string, and the setters drop the choice without reporting it.
 */
#include "platform/room/ModuleRoomAudioDevices.h"

#include "platform/modules/FeatureModule.h"
#include "platform/room/RoomModule.h"

RoomAudioDevices& RoomAudioDevices::system()
{
    static ModuleRoomAudioDevices devices;
    return devices;
}

RoomAudioDevices* ModuleRoomAudioDevices::loaded()
{
    // The initializer runs once, even when threads race to the first call. A null result is kept
    // too, so a failed lookup is not tried again while the program runs.
    static RoomAudioDevices* const devices = [] {
        const auto get = reinterpret_cast<RoomModule::AudioDevices>(
            FeatureModule::resolve(RoomModule::moduleName, RoomModule::audioDevicesSymbol));
        return get ? get() : nullptr;
    }();
    return devices;
}

QList<RoomAudioDevices::Device> ModuleRoomAudioDevices::inputs() const
{
    RoomAudioDevices* devices = loaded();
    return devices ? devices->inputs() : QList<Device>();
}

QList<RoomAudioDevices::Device> ModuleRoomAudioDevices::outputs() const
{
    RoomAudioDevices* devices = loaded();
    return devices ? devices->outputs() : QList<Device>();
}

void ModuleRoomAudioDevices::setInput(const std::optional<QString>& id)
{
    if (RoomAudioDevices* devices = loaded())
        devices->setInput(id);
}

void ModuleRoomAudioDevices::setOutput(const std::optional<QString>& id)
{
    if (RoomAudioDevices* devices = loaded())
        devices->setOutput(id);
}

std::optional<QString> ModuleRoomAudioDevices::input() const
{
    RoomAudioDevices* devices = loaded();
    return devices ? devices->input() : std::nullopt;
}

std::optional<QString> ModuleRoomAudioDevices::output() const
{
    RoomAudioDevices* devices = loaded();
    return devices ? devices->output() : std::nullopt;
}

QString ModuleRoomAudioDevices::currentInputName() const
{
    RoomAudioDevices* devices = loaded();
    return devices ? devices->currentInputName() : QString();
}

QString ModuleRoomAudioDevices::currentOutputName() const
{
    RoomAudioDevices* devices = loaded();
    return devices ? devices->currentOutputName() : QString();
}
