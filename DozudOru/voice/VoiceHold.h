#pragma once

#include "ZazorKit/voice/VoiceCapture.h"

#include <QtCore/QObject>
#include <QtCore/QPointF>

class QAbstractButton;
class QTimer;

// Hold-to-talk on a button: a press held longer than a click begins a take,
// and where the pointer goes from the press says what the take becomes
// (VoiceCapture::intent): kept while held, locked hands-free once slid far
// enough up, cancelled when let go far enough to the left. A press let go
// sooner is the button's ordinary click; after a hold the button does not
// click. Keys never hold: the keyboard clicks as it always does.
class VoiceHold : public QObject {
    Q_OBJECT
public:
    // How long a press is held before it counts as holding, in ms.
    static constexpr int holdMs = 250;

    // Watches `button`, and belongs to it.
    explicit VoiceHold(QAbstractButton* button);

    bool isHolding() const { return holding_; }
    // The take went elsewhere while the press lasted (a sheet opened over
    // the button, which then never hears the release): the press is over
    // and the button no longer looks held.
    void letGo();
    VoiceCapture::Intent intent() const { return intent_; }

Q_SIGNALS:
    // The press turned into a hold: a take should begin.
    void began();
    // The pointer moved to where it asks for something else (to cancel, or
    // back to keep recording).
    void intentChanged(VoiceCapture::Intent intent);
    // The hold is over: let go (keep or cancel), or slid up to lock, which
    // ends the hold at once and leaves the take recording.
    void ended(VoiceCapture::Intent intent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void end();

    QAbstractButton* button_;
    QTimer* timer_;
    QPointF pressedAt_;
    bool pressed_ = false;
    bool holding_ = false;
    // The press already became a hold (and maybe a lock): its release is
    // not a click.
    bool swallowRelease_ = false;
    VoiceCapture::Intent intent_ = VoiceCapture::Intent::record;
};
