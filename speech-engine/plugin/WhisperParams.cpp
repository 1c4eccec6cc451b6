#include "speech-engine/plugin/WhisperParams.h"

whisper_full_params WhisperParams::forTake(const char* language, int threads)
{
    whisper_full_params params = whisper_full_default_params(WHISPER_SAMPLING_GREEDY);
    params.n_threads = threads;
    params.language = language;
    params.translate = false;
    // Each call is a take of its own: nothing of the previous one leads it.
    params.no_context = true;
    params.print_progress = false;
    params.print_realtime = false;
    params.print_special = false;
    params.print_timestamps = false;
    return params;
}

whisper_full_params WhisperParams::forDraft(const char* language, int threads)
{
    whisper_full_params params = forTake(language, threads);
    params.temperature_inc = 0.0f;
    return params;
}
