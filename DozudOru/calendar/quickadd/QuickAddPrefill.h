#pragma once

#include <QtCore/QString>

// The title the next quick add opens with, left by a link that asked to add
// a task (from outside the program, so that the user sees the text and
// saves it or not). Taken by the quick add that opens next, dropped when it
// closes. Main thread only.
namespace QuickAddPrefill {

void set(const QString& title);
// The title waiting, left in place.
QString current();
// The title waiting, which no later quick add gets again.
QString take();
void clear();

}  // namespace QuickAddPrefill
