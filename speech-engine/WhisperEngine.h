#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

// What the speech module (libzazor_whisper.so) offers the program: whisper
// models loaded from their files, each recognising 16 kHz mono samples.
// Only standard types cross, so that none of whisper.cpp's or ggml's
// declarations reach the program.
class WhisperModel {
public:
    struct Segment {
        std::string text;
        // From the start of the samples.
        long long startMs = 0;
        long long endMs = 0;
        // Text tokens the decoder gave for it.
        int tokens = 0;
    };

    // `full`: whisper.cpp's own care, decoding again at higher temperatures
    // where a text reads badly; `draft`: one decoding, for a text soon
    // replaced.
    enum class Pass { full, draft };

    virtual ~WhisperModel() = default;

    // Recognises `count` samples (-1…1) spoken in `language` ("en", "ru",
    // "kk"…) on `threads` threads; stops early, and fails, once `cancel`
    // is set. False when recognition failed; `segments` then holds nothing.
    // One call at a time per model.
    virtual bool transcribe(const float* samples, std::size_t count, const std::string& language, int threads,
                            Pass pass, const std::atomic_bool& cancel, std::vector<Segment>& segments) = 0;
};

class WhisperEngine {
public:
    virtual ~WhisperEngine() = default;

    // The model in the ggml file at `path`; none, with the reason in
    // `error`, when the file cannot be read or is no whisper model.
    virtual std::unique_ptr<WhisperModel> load(const std::string& path, std::string& error) = 0;
};
