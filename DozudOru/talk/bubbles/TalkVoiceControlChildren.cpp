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

TalkVoiceControlChildren::~TalkVoiceControlChildren()
{
    for (const QAccessible::Id id : std::as_const(made_))
        QAccessible::deleteAccessibleInterface(id);
}

QList<VoicePiece> TalkVoiceControlChildren::shown() const
{
    QList<VoicePiece> kinds;
    const auto* message = widget_ ? controls_->voiceMessage() : nullptr;
    if (!message || !message->voice)
        return kinds;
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
    const int key = int(kinds.at(index));
    if (const auto found = made_.constFind(key); found != made_.constEnd())
        return QAccessible::accessibleInterface(*found);
    auto* made = new TalkVoiceControlAccessible(widget_, controls_, parent_, kinds.at(index));
    made_.insert(key, QAccessible::registerAccessibleInterface(made));
    return made;
}

int TalkVoiceControlChildren::indexOf(const QAccessibleInterface* child) const
{
    const QAccessible::Id id = QAccessible::uniqueId(const_cast<QAccessibleInterface*>(child));
    for (auto it = made_.constBegin(); it != made_.constEnd(); ++it)
        if (it.value() == id)
            return int(shown().indexOf(VoicePiece(it.key())));
    return -1;
}

QAccessibleInterface* TalkVoiceControlChildren::childAt(const QPoint& global) const
{
    const QList<VoicePiece> kinds = shown();
    if (kinds.isEmpty())
        return nullptr;
    const QPoint at = widget_->mapFromGlobal(global);
    for (int i = 0; i < kinds.size(); ++i)
        if (controls_->voicePieceRect(kinds.at(i)).contains(at))
            return child(i);
    return nullptr;
}
