/*
 * Finds the room module's entry points by symbol and casts them to callable types; a null lookup
 * is passed on as null.
 */
#include "platform/room/RoomModule.h"

#include "platform/modules/FeatureModule.h"
#include "platform/room/RoomEngineClient.h"

RoomClient::Factory RoomModule::factory()
{
    return [](const RoomClient::Options& options) -> std::unique_ptr<RoomClient> {
        // Resolved when a client is asked for, not when factory() is called.
        const auto make = reinterpret_cast<MakeRoom>(FeatureModule::resolve(moduleName, makeRoomSymbol));
        if (!make)
            return nullptr;
        // The constructor calls this lambda at once and keeps no copy, so capturing by reference
        // is enough.
        return std::make_unique<RoomEngineClient>([&](RoomEngine::Events& events) {
            return std::unique_ptr<RoomEngine>(make(&options, &events));
        });
    };
}

RoomModule::MakeCamera RoomModule::cameraMaker()
{
    return reinterpret_cast<MakeCamera>(FeatureModule::resolve(moduleName, makeCameraSymbol));
}

RoomCaptureDevices* RoomModule::captureDevices()
{
    // Later calls get the same pointer, even a null one.
    static RoomCaptureDevices* const devices = [] {
        const auto get = reinterpret_cast<CaptureDevices>(FeatureModule::resolve(moduleName, captureDevicesSymbol));
        return get ? get() : nullptr;
    }();
    return devices;
}
