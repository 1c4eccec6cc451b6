#pragma once

#include "platform/media/MediaEngine.h"

// The media module (libzazor_media.so): players, recorders, the
// microphone, cameras and sounds through Qt Multimedia, loaded the first
// time any of them is used, so that a start maps none of the audio and
// codec libraries.
class MediaModule {
public:
    static constexpr const char* moduleName = "zazor_media";
    // The module's one engine, which lives as long as the process.
    using Engine = MediaEngine* (*)();
    static constexpr const char* engineSymbol = "zazor_media_engine";

    // The process's engine, loaded on the first call; none without the module.
    static MediaEngine* engine();
};
