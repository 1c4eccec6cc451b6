#pragma once

class PressStyle;
class QAbstractButton;

// What makes a button feel like one of the kit's: it is drawn with
// PressStyle while held, a press that the press guard ignores (a release
// of the mouse or of Space within the hold after a drag) clicks nothing,
// and a click plays the haptic tap before anything connected to the
// button's click runs. PressButton has it; a button that must stay another
// class for its callers (a flat push button of a card row) takes it here.
namespace PressFeel {

// Gives `button` the feel; call it before anything connects to its click.
// The style belongs to the button.
PressStyle* give(QAbstractButton* button);

} // namespace PressFeel
