#pragma once

#include <functional>

class QObject;

// Pieces of work that go on over many turns of the event loop (a column
// built a few sections at a time, a card's rows a page at a time, what the
// start held until its first frame), one piece a turn, in the order asked:
// each piece runs from the loop's timers, so that what it posted (the
// widgets it made showing, their layout, the paint) runs in a turn of its
// own before the next piece, and input and timers come in between. Zero
// delay calls would run each chain's next piece in the turn that paints
// the last one's result, several chains' pieces in one turn. A piece whose
// context is gone is dropped. Main thread only; without an application
// object the piece runs at once.
namespace OneATurn {

void run(QObject* context, std::function<void()> work);
// Whether pieces wait for their turn.
bool isBusy();

}  // namespace OneATurn
