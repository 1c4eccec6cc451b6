#pragma once

#include <whisper.h>

// The settings every take is recognised with: whisper.cpp's own defaults
// (greedy decoding with its fallback to higher temperatures, timestamps,
// which also end a segment's text where its audio ends) without the text of
// an earlier take leading it.
namespace WhisperParams {

whisper_full_params forTake(const char* language, int threads);
// A draft's: the same, decoded once, without the fallback (which on an
// unclear stretch decodes it up to five times more, five ways at once).
whisper_full_params forDraft(const char* language, int threads);

}  // namespace WhisperParams
