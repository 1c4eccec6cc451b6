/*
 * Maps child indexes to the accessible objects of the voice pieces drawn at the moment. The list
 * of pieces is worked out anew on each call, so an index is just a position in it and can shift,
 * while the objects are kept by kind and stay the same.
 */
#include "DozudOru/talk/bubbles/TalkVoiceControlChildren.h"

#include "DozudOru/talk/bubbles/TalkVoiceControlAccessible.h"
#include "DozudOru/talk/bubbles/TalkVoiceControls.h"

#include <QtWidgets/QWidget>

using VoicePiece = TalkBubbleLayout::Kind;

TalkVoiceControlChildren::TalkVoiceControlChildren(QWidget* widget, TalkVoiceControls* controls,
                                                   QAccessibleInterface* parent)
    : widget_(widget), controls_(controls), parent_(parent)
{
}

QList<VoicePiece> TalkVoiceControlChildren::shown() const
{
    QList<VoicePiece> kinds;
    const auto* message = widget_ ? controls_->voiceMessage() : nullptr;
    if (!message || !message->voice)
        return kinds;
    // The order of this list decides the child indexes.
    for (const VoicePiece kind : {VoicePiece::voicePlay, VoicePiece::voiceWave, VoicePiece::transcriptButton})
        if (!controls_->voicePieceRect(kind).isNull())
            kinds.append(kind);
    return kinds;
}

int TalkVoiceControlChildren::count() const
{
    return int(shown().size());
}

QAccessibleInterface* TalkVoiceControlChildren::child(int index) const
{
    const QList<VoicePiece> kinds = shown();
    if (index < 0 || index >= kinds.size())
        return nullptr;
    const VoicePiece kind = kinds.at(index);
    // Keyed by kind, not by index: when the waveform is not drawn, the transcript button moves
    // from index 2 to 1 but remains the same object.
    return made_.get(int(kind), [&] { return new TalkVoiceControlAccessible(widget_, controls_, parent_, kind); });
}

int TalkVoiceControlChildren::indexOf(const QAccessibleInterface* child) const
{
    const std::optional<int> kind = made_.keyOf(child);
    // A known object whose piece is not drawn now gives -1 too.
    return kind ? int(shown().indexOf(VoicePiece(*kind))) : -1;
}

QAccessibleInterface* TalkVoiceControlChildren::childAt(const QPoint& global) const
{
    const QList<VoicePiece> kinds = shown();
    if (kinds.isEmpty())
        return nullptr;
    // widget_ can't be null here, as shown returns an empty list without it.
    const QPoint at = widget_->mapFromGlobal(global);
    for (int i = 0; i < kinds.size(); ++i)
        if (controls_->voicePieceRect(kinds.at(i)).contains(at))
            return child(i);
    return nullptr;
}
