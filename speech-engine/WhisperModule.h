#pragma once

#include "speech-engine/WhisperEngine.h"

// The speech module (libzazor_whisper.so): whisper.cpp with its own ggml,
// loaded the first time a take is recognised on this computer.
class WhisperModule {
public:
    static constexpr const char* moduleName = "zazor_whisper";
    using Engine = WhisperEngine* (*)();
    static constexpr const char* engineSymbol = "zazor_whisper_engine";

    // The process's engine, loaded on the first call; none without the
    // module (a build without whisper.cpp, or a package that lacks it).
    static WhisperEngine* engine();
};
