#pragma once

#include "DozudOru/talk/bubbles/TalkBubbleLayout.h"
#include "design-system/ui/PaintedPartAccessible.h"

class TalkVoiceControls;

// One control of a painted voice message, as a screen reader sees it: the
// play button (a button named by the length), the waveform (a slider named
// "Seek in voice message" whose value is how far the note has played, moved
// by a tenth with increase and decrease), the plain progress bar of a note
// without a waveform (its value only), or the transcript button (a button
// pressed as a click presses it). Invalid while the message does not draw it.
class TalkVoiceControlAccessible : public PaintedPartAccessible,
                                   public QAccessibleActionInterface,
                                   public QAccessibleValueInterface {
public:
    // The step of increase and decrease, as a fraction of the note.
    static constexpr double seekStep = 0.1;

    TalkVoiceControlAccessible(QWidget* widget, TalkVoiceControls* controls, QAccessibleInterface* parent,
                               TalkBubbleLayout::Kind kind);

    bool isValid() const override;
    QAccessibleInterface* parent() const override { return parent_; }
    QString text(QAccessible::Text kind) const override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override { return 1.0; }
    QVariant minimumValue() const override { return 0.0; }
    QVariant minimumStepSize() const override { return seekStep; }

    TalkBubbleLayout::Kind kind() const { return kind_; }

private:
    // The waveform seeks; the plain bar only shows.
    bool seeks() const;
    double progress() const;

    TalkVoiceControls* controls_;
    QAccessibleInterface* parent_;
    TalkBubbleLayout::Kind kind_;
};
