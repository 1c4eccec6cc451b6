/*
 * Picks the process's transcoder once, in a static's thread-safe initialiser, so a fallback chosen
 * on the first call stays until the process ends.
 */
#include "platform/media/VideoTranscoderModule.h"

#include "platform/media/UnavailableVideoTranscoder.h"
#include "platform/modules/FeatureModule.h"

std::shared_ptr<VideoTranscoder> VideoTranscoderModule::shared()
{
    static const std::shared_ptr<VideoTranscoder> transcoder = []() -> std::shared_ptr<VideoTranscoder> {
        if (const auto make = reinterpret_cast<Make>(FeatureModule::resolve(moduleName, makeSymbol)))
            return std::shared_ptr<VideoTranscoder>(make());
        return std::make_shared<UnavailableVideoTranscoder>();
    }();
    return transcoder;
}
