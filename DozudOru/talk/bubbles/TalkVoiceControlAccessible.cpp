/*
 * Answers accessibility queries about one painted control by asking the controls object anew on
 * each call, so no message data is kept here. isValid gates the answers: once the message or the
 * piece is gone, names, rectangles and actions come back empty. The waveform kind differs from the
 * buttons in offering a value, and it can be moved only when the message carries waveform samples.
 * Actions and new values return to the controls object as presses or as fractions from 0 to 1.
 */
#include "DozudOru/talk/bubbles/TalkVoiceControlAccessible.h"

#include "DozudOru/talk/TalkVoicePlayback.h"
#include "DozudOru/talk/bubbles/TalkVoiceControls.h"
#include "api/schema/Schemas/TalkMessage.h"
#include "l10n/generated/Talk.h"


#include <algorithm>
#include <cmath>

using VoicePiece = TalkBubbleLayout::Kind;

TalkVoiceControlAccessible::TalkVoiceControlAccessible(QWidget* widget, TalkVoiceControls* controls,
                                                       QAccessibleInterface* parent, VoicePiece kind)
    : PaintedPartAccessible(widget), controls_(controls), parent_(parent), kind_(kind)
{
}

// The order of the tests matters: the message is checked before its voice is read, and the piece's
// rectangle is asked for last.
bool TalkVoiceControlAccessible::isValid() const
{
    return widget_ && controls_->voiceMessage() && controls_->voiceMessage()->voice
           && !controls_->voicePieceRect(kind_).isNull();
}

bool TalkVoiceControlAccessible::seeks() const
{
    if (kind_ != VoicePiece::voiceWave || !isValid())
        return false;
    const auto& waveform = controls_->voiceMessage()->voice->waveform;
    return waveform && !waveform->isEmpty();
}

// Reads the message without a null check, so callers must have tested isValid or seeks first. The
// result is 0 while the playback holds a different message.
double TalkVoiceControlAccessible::progress() const
{
    const TalkVoicePlayback& playback = controls_->voicePlayback();
    return playback.id() == controls_->voiceMessage()->id ? playback.progress() : 0.0;
}

QString TalkVoiceControlAccessible::text(QAccessible::Text kind) const
{
    if (!isValid())
        return {};
    const auto& voice = *controls_->voiceMessage()->voice;
    switch (kind_) {
    case VoicePiece::voicePlay:
        return kind == QAccessible::Name ? TalkBubbleLayout::lengthText(voice.seconds) : QString();
    case VoicePiece::voiceWave:
        if (kind == QAccessible::Name && seeks())
            return L10n::Talk::voiceSeek();
        // How far the note has played, as its length is written.
        if (kind == QAccessible::Value)
            return TalkBubbleLayout::lengthText(std::llround(progress() * double(voice.seconds)));
        return {};
    case VoicePiece::transcriptButton:
        return kind == QAccessible::Name ? L10n::Talk::Ai::transcribe() : QString();
    default: return {};
    }
}

QRect TalkVoiceControlAccessible::rect() const
{
    if (!isValid())
        return {};
    const QRect local = controls_->voicePieceRect(kind_);
    // The piece's rectangle is in widget coordinates, while accessibility clients expect screen
    // coordinates.
    return QRect(widget_->mapToGlobal(local.topLeft()), local.size());
}

QAccessible::Role TalkVoiceControlAccessible::role() const
{
    if (kind_ == VoicePiece::voiceWave)
        return seeks() ? QAccessible::Slider : QAccessible::ProgressBar;
    return QAccessible::Button;
}

QAccessible::State TalkVoiceControlAccessible::state() const
{
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    // A control that lies partly inside the widget's rectangle does not count as offscreen.
    state.offscreen = !widget_->rect().intersects(controls_->voicePieceRect(kind_));
    return state;
}

// Each cast names the exact base before the pointer becomes void*: with several base classes, each
// may sit at a different address, and the receiver reads the pointer as that base.
void* TalkVoiceControlAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface*>(this);
    if (type == QAccessible::ValueInterface && kind_ == VoicePiece::voiceWave)
        return static_cast<QAccessibleValueInterface*>(this);
    return nullptr;
}

QStringList TalkVoiceControlAccessible::actionNames() const
{
    if (!isValid())
        return {};
    if (kind_ == VoicePiece::voiceWave)
        return seeks() ? QStringList{increaseAction(), decreaseAction()} : QStringList();
    return {pressAction()};
}

void TalkVoiceControlAccessible::doAction(const QString& actionName)
{
    if (!isValid())
        return;
    // Steps stop at the ends: an increase from 0.95 seeks to 1.0 and a decrease from 0.05 to 0.0.
    // The waveform takes no press action, hence the return.
    if (kind_ == VoicePiece::voiceWave) {
        if (actionName == increaseAction() && seeks())
            controls_->seekVoice(std::min(1.0, progress() + seekStep));
        else if (actionName == decreaseAction() && seeks())
            controls_->seekVoice(std::max(0.0, progress() - seekStep));
        return;
    }
    if (actionName == pressAction())
        controls_->pressVoicePiece(kind_);
}

QVariant TalkVoiceControlAccessible::currentValue() const
{
    return isValid() ? progress() : 0.0;
}

void TalkVoiceControlAccessible::setCurrentValue(const QVariant& value)
{
    // seeks also covers validity. A value of 1.4 becomes 1.0, and one that can't be converted to a
    // number becomes 0.0.
    if (seeks())
        controls_->seekVoice(std::clamp(value.toDouble(), 0.0, 1.0));
}
