#include "DozudOru/voice/VoiceChipPresence.h"

#include <utility>

VoiceChipPresence& VoiceChipPresence::shared()
{
    static VoiceChipPresence presence;
    return presence;
}

void VoiceChipPresence::noteChange()
{
    // Many chips come and go at once when a page changes: one word for all.
    if (std::exchange(pending_, true))
        return;
    QMetaObject::invokeMethod(this, [this] {
        pending_ = false;
        Q_EMIT changed();
    }, Qt::QueuedConnection);
}
