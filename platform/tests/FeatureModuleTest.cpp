#include "platform/calendars/EvolutionCalendarStore.h"
#include "platform/media/VideoTranscoderModule.h"
#include "platform/modules/FeatureModule.h"
#include "platform/room/RoomModule.h"

#include <gtest/gtest.h>

// The modules of this build are found and give their entry points; a
// module or an entry point that is not there gives null instead of failing.
TEST(FeatureModule, ResolvesTheEntryPointsOfTheModulesThatExist)
{
    struct Case {
        const char* name;
        const char* symbol;
        bool found;
    };
    const Case cases[] = {
        {EvolutionCalendarStore::moduleName, EvolutionCalendarStore::connectStoreSymbol, true},
        {RoomModule::moduleName, RoomModule::makeRoomSymbol, true},
        {RoomModule::moduleName, RoomModule::audioDevicesSymbol, true},
        {RoomModule::moduleName, RoomModule::makeCameraSymbol, true},
        {RoomModule::moduleName, RoomModule::captureDevicesSymbol, true},
        {VideoTranscoderModule::moduleName, VideoTranscoderModule::makeSymbol, true},
        {EvolutionCalendarStore::moduleName, "zazor_no_such_entry", false},
        {"zazor_no_such_module", EvolutionCalendarStore::connectStoreSymbol, false},
    };
    for (const Case& one : cases)
        EXPECT_EQ(FeatureModule::resolve(one.name, one.symbol) != nullptr, one.found) << one.name << " " << one.symbol;
}
