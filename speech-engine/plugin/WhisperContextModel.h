/*
 * Ties a whisper_context to one object: the constructor takes it over and the destructor frees it.
 * Copies are deleted because a second owner would free it again.
 */
#pragma once

#include "speech-engine/WhisperEngine.h"

// A declaration is enough for the pointer, so whisper.h stays out.
struct whisper_context;

// A whisper model of the module: one whisper.cpp context, freed with it.
class WhisperContextModel final : public WhisperModel {
public:
    explicit WhisperContextModel(whisper_context* context) : context_(context) {}
    ~WhisperContextModel() override;
    WhisperContextModel(const WhisperContextModel&) = delete;
    WhisperContextModel& operator=(const WhisperContextModel&) = delete;

    bool transcribe(const float* samples, std::size_t count, const std::string& language, int threads, Pass pass,
                    const std::atomic_bool& cancel, std::vector<Segment>& segments) override;

private:
    whisper_context* context_;
};
