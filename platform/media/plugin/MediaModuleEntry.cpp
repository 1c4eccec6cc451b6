// The media module's entry point (MediaModule names it).
#include "platform/media/MediaModule.h"
#include "platform/media/plugin/QtMediaEngine.h"

extern "C" Q_DECL_EXPORT MediaEngine* zazor_media_engine()
{
    // Kept until the process ends: its sound output and devices outlive
    // every window.
    static QtMediaEngine* const engine = new QtMediaEngine();
    return engine;
}
