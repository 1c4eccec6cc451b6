#include "DozudOru/talk/TalkVoicePlayback.h"

TalkVoicePlayback& TalkVoicePlayback::shared()
{
    static TalkVoicePlayback playback;
    return playback;
}

void TalkVoicePlayback::stop()
{
    Q_EMIT stopped();
}
