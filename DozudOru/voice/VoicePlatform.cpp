#include "DozudOru/voice/VoicePlatform.h"

#include "platform/audio/MicrophoneRecorder.h"
#include "platform/audio/UnavailableSpeechRecognizer.h"

#include <QtMultimedia/QAudioDevice>
#include <QtMultimedia/QMediaDevices>

namespace voice_platform {

// A desktop asks no permission for its audio inputs: the microphone is
// there or it is not.
VoicePlatform::Microphone systemMicrophone()
{
    return QMediaDevices::audioInputs().isEmpty() ? VoicePlatform::Microphone::denied
                                                  : VoicePlatform::Microphone::granted;
}

VoicePlatform system()
{
    return {[] { return std::make_unique<MicrophoneRecorder>(); }, systemMicrophone,
            std::make_shared<UnavailableSpeechRecognizer>()};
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
