#pragma once

class QAbstractScrollArea;
class QScrollBar;
class QWheelEvent;

// A mouse has only the vertical wheel: over an area that scrolls sideways
// alone, its turn moves the area sideways (a sideways turn, as a touchpad
// gives, moves it too).
namespace SidewaysWheel {

// Moves `bar` by the wheel's larger turn; false, with nothing moved and the
// event left for the widgets around, when the bar has nowhere to go that
// way (at its end, or with no room to scroll).
bool turn(QScrollBar* bar, QWheelEvent* event);

// Gives `area` that wheel while its vertical bar is off; with the bar on,
// the wheel scrolls it up and down as usual.
void install(QAbstractScrollArea* area);

}  // namespace SidewaysWheel
