#include "DozudOru/voice/VoicePlatform.h"

#include "DozudOru/app/UserDefaults.h"
#include "DozudOru/models/SpeechModelStore.h"
#include "platform/audio/MicrophoneRecorder.h"
#include "platform/media/MediaModule.h"
#include "ZazorKit/voice/VoiceCapture.h"
#include "speech-engine/WhisperSpeechRecognizer.h"

#include <algorithm>

namespace voice_platform {

// A desktop asks no permission for its audio inputs: the microphone is
// there or it is not (and without the media module it is not).
VoicePlatform::Microphone systemMicrophone()
{
    const MediaEngine* engine = MediaModule::engine();
    return engine && engine->hasAudioInput() ? VoicePlatform::Microphone::granted : VoicePlatform::Microphone::denied;
}

VoicePlatform system()
{
    // Speech is recognised here with the model chosen in the AI settings.
    auto recognizer = std::make_shared<WhisperSpeechRecognizer>(
        [] { return SpeechModelStore::chosenFile(UserDefaults::standard()); });
    return {[] {
                auto recorder = std::make_unique<MicrophoneRecorder>();
                recorder->setInputCheck([](const AudioFormat& format) {
                    return VoiceCapture::hasInput(format.sampleRate, quint32(std::max(format.channels, 0)));
                });
                return recorder;
            },
            systemMicrophone, std::move(recognizer)};
}

VoicePlatform& current()
{
    static VoicePlatform platform = system();
    return platform;
}

}  // namespace voice_platform

VoicePlatform& VoicePlatform::shared()
{
    return voice_platform::current();
}

void VoicePlatform::setShared(VoicePlatform platform)
{
    VoicePlatform defaults = voice_platform::system();
    VoicePlatform& current = voice_platform::current();
    current.makeRecorder = platform.makeRecorder ? platform.makeRecorder : defaults.makeRecorder;
    current.microphone = platform.microphone ? platform.microphone : defaults.microphone;
    current.recognizer = platform.recognizer ? platform.recognizer : defaults.recognizer;
}
