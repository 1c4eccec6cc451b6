#pragma once

#include <functional>
#include <memory>

class AudioRecorder;
class SpeechRecognizer;

// The platform layers voice capture works with: the microphone and the
// speech recogniser. The program uses this computer's; tests put doubles in.
struct VoicePlatform {
    enum class Microphone { undetermined, granted, denied };

    std::function<std::unique_ptr<AudioRecorder>()> makeRecorder;
    std::function<Microphone()> microphone;
    std::shared_ptr<SpeechRecognizer> recognizer;

    static VoicePlatform& shared();
    // Puts `platform` in place of the shared one; empty members keep this
    // computer's.
    static void setShared(VoicePlatform platform);
};
