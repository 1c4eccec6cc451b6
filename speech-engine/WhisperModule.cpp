/*
 * Resolves the module's entry function once and keeps the result, a null one included, for the
 * whole process.
 */
#include "speech-engine/WhisperModule.h"

#include "platform/modules/FeatureModule.h"

WhisperEngine* WhisperModule::engine()
{
    static WhisperEngine* const engine = []() -> WhisperEngine* {
        if (const auto make = reinterpret_cast<Engine>(FeatureModule::resolve(moduleName, engineSymbol)))
            return make();
        return nullptr;
    }();
    return engine;
}
