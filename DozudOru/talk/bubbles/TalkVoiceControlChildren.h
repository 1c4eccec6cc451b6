#pragma once

#include "DozudOru/talk/bubbles/TalkBubbleLayout.h"

#include "design-system/ui/AccessibleChildren.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>
#include <QtGui/QAccessible>

class TalkVoiceControls;

// The accessible children a voice message's host gives: one per control the
// message draws now (play, waveform or progress, transcript), in that
// order. Each is made on first request and kept until the host's interface
// goes.
class TalkVoiceControlChildren {
public:
    TalkVoiceControlChildren(QWidget* widget, TalkVoiceControls* controls, QAccessibleInterface* parent);

    int count() const;
    QAccessibleInterface* child(int index) const;
    int indexOf(const QAccessibleInterface* child) const;
    // At a point on the screen.
    QAccessibleInterface* childAt(const QPoint& global) const;

private:
    QList<TalkBubbleLayout::Kind> shown() const;

    QPointer<QWidget> widget_;
    TalkVoiceControls* controls_;
    QAccessibleInterface* parent_;
    // By the control's kind.
    AccessibleChildren made_;
};
