/*
 * Derives the microphone permission from the media engine's audio input at each call, so the
 * answer can change as devices come and go.
 */
#include "DozudOru/app/shims/AVAudioApplication.h"

#include "platform/media/MediaModule.h"

AVAudioApplication::Permission AVAudioApplication::Permissions::recordPermission() const
{
    const MediaEngine* engine = MediaModule::engine();
    return engine && engine->hasAudioInput() ? Permission::granted : Permission::denied;
}

const AVAudioApplication::Permissions& AVAudioApplication::shared()
{
    static const Permissions permissions;
    return permissions;
}

QCoro::Task<bool> AVAudioApplication::requestRecordPermission()
{
    // Finishes without prompting; the answer is the current state.
    co_return shared().recordPermission() == Permission::granted;
}
