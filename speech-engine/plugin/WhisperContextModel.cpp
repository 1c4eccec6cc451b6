/*
 * Runs whisper_full over the samples and, when it succeeds, copies the segments out of the
 * context. The cancel flag travels to whisper.cpp as a plain pointer and is read back by one
 * function behind both callbacks.
 */
#include "speech-engine/plugin/WhisperContextModel.h"

#include "speech-engine/plugin/WhisperParams.h"

#include <whisper.h>

namespace {

bool cancelled(void* flag)
{
    return static_cast<const std::atomic_bool*>(flag)->load();
}

}  // namespace

WhisperContextModel::~WhisperContextModel()
{
    whisper_free(context_);
}

bool WhisperContextModel::transcribe(const float* samples, std::size_t count, const std::string& language,
                                     int threads, Pass pass, const std::atomic_bool& cancel,
                                     std::vector<Segment>& segments)
{
    segments.clear();
    whisper_full_params params = pass == Pass::draft ? WhisperParams::forDraft(language.c_str(), threads)
                                                     : WhisperParams::forTake(language.c_str(), threads);
    void* flag = const_cast<std::atomic_bool*>(&cancel);
    params.abort_callback = cancelled;
    params.abort_callback_user_data = flag;
    // The answers go opposite ways: whisper.cpp aborts when the abort callback returns true, but
    // stops before encoding when this one returns false.
    params.encoder_begin_callback = [](whisper_context*, whisper_state*, void* data) { return !cancelled(data); };
    params.encoder_begin_callback_user_data = flag;
    // A cancel set just as whisper_full succeeds still fails the call, with segments left empty by
    // the clear above.
    if (whisper_full(context_, params, samples, int(count)) != 0 || cancel.load())
        return false;
    const int n = whisper_full_n_segments(context_);
    segments.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i) {
        // Times come in hundredths of a second.
        segments.push_back({whisper_full_get_segment_text(context_, i), whisper_full_get_segment_t0(context_, i) * 10,
                            whisper_full_get_segment_t1(context_, i) * 10, whisper_full_n_tokens(context_, i)});
    }
    return true;
}
