#pragma once

#include "DozudOru/talk/bubbles/TalkBubbleLayout.h"

#include <QtCore/QRect>

namespace Components::Schemas {
struct TalkMessage;
}
class TalkVoicePlayback;

// A painted voice message, as screen readers are told of it: the message
// shown now, where its play button, waveform and transcript button lie,
// and the presses and seeks a click on them makes. The bubble of the
// conversation and the chat library's voice row both answer it.
class TalkVoiceControls {
public:
    virtual ~TalkVoiceControls() = default;

    // None once the message is no longer shown here.
    virtual const Components::Schemas::TalkMessage* voiceMessage() const = 0;
    virtual const TalkVoicePlayback& voicePlayback() const = 0;
    // In the coordinates of the widget the controls are drawn on; a null
    // rectangle when the piece is not drawn.
    virtual QRect voicePieceRect(TalkBubbleLayout::Kind kind) const = 0;
    // Does what a click in the middle of the piece does.
    virtual void pressVoicePiece(TalkBubbleLayout::Kind kind) = 0;
    // Seeks this message to a fraction of its length; the player ignores it
    // unless the message is the one loaded, as it ignores a drag.
    virtual void seekVoice(double fraction) = 0;
};
