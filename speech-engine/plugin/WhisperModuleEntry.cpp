// The speech module's entry point (WhisperModule names it).
#include "speech-engine/WhisperModule.h"
#include "speech-engine/plugin/WhisperContextModel.h"

#include <whisper.h>

#include <cstdio>
#include <mutex>

namespace {

// whisper.cpp reports through one log callback per process: its errors
// become the reason of a failed load, the rest is left out.
thread_local std::string lastError;

void log(ggml_log_level level, const char* text, void*)
{
    if (level == GGML_LOG_LEVEL_ERROR && text)
        lastError += text;
}

class ModuleEngine final : public WhisperEngine {
public:
    std::unique_ptr<WhisperModel> load(const std::string& path, std::string& error) override
    {
        lastError.clear();
        whisper_context_params params = whisper_context_default_params();
        params.use_gpu = false;
        whisper_context* context = whisper_init_from_file_with_params(path.c_str(), params);
        if (!context) {
            error = lastError.empty() ? "the model file cannot be read" : lastError;
            return nullptr;
        }
        return std::make_unique<WhisperContextModel>(context);
    }
};

}  // namespace

extern "C" __attribute__((visibility("default"))) WhisperEngine* zazor_whisper_engine()
{
    static std::once_flag quiet;
    std::call_once(quiet, [] { whisper_log_set(log, nullptr); });
    // Kept until the process ends; it holds no model of its own.
    static ModuleEngine engine;
    return &engine;
}
