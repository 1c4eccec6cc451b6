#pragma once

#include <functional>

class QWidget;
class SpeechModelStore;

// "Speech on this computer" of the AI settings: the multilingual speech
// models the model hub offers, each with its download (progress, cancel),
// its use and its removal, and the model in use. The hub is asked through
// `find` (the screen's), on the user's word: "Find speech models", or "Try
// again" after a failure. It keeps no state: every control calls the store.
namespace AiSpeechModelSection {

QWidget* section(SpeechModelStore& store, std::function<void()> find);

}  // namespace AiSpeechModelSection
