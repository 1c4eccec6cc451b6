/*
 * Resolves the media module's engine once per process and hands out that same result, null
 * included, on later calls.
 */
#include "platform/media/MediaModule.h"

#include "platform/modules/FeatureModule.h"

MediaEngine* MediaModule::engine()
{
    static MediaEngine* const engine = []() -> MediaEngine* {
        if (const auto make = reinterpret_cast<Engine>(FeatureModule::resolve(moduleName, engineSymbol)))
            return make();
        return nullptr;
    }();
    return engine;
}
