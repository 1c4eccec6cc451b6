#pragma once

class QAbstractScrollArea;
class QScrollBar;
class QWheelEvent;

// A mouse has only the vertical wheel: over an area that scrolls sideways
// alone, its turn moves the area sideways (a sideways turn, as a touchpad
// gives, moves it too).
namespace SidewaysWheel {

// Moves `bar` by the wheel's larger turn; false, with nothing moved, when
// the bar has nowhere to go.
bool turn(QScrollBar* bar, QWheelEvent* event);

// Gives `area` that wheel while its vertical bar is off; with the bar on,
// the wheel scrolls it up and down as usual.
void install(QAbstractScrollArea* area);

}  // namespace SidewaysWheel
