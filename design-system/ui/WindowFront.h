#pragma once

#include <QtCore/QList>

class QWidget;

// Brings a window to the front with the sheets and questions it shows
// above it. Nothing else keeps a window-modal dialog over its window when
// no window manager runs (or one that does not stack transient windows):
// the window raised alone covers its own sheet, which blocks its input,
// and so takes no click or key at all.
namespace WindowFront {

// The window, then each window-modal dialog shown over the one before it
// (a sheet, then the question over that sheet), bottom to top.
QList<QWidget*> stack(QWidget* window);

// Shows and raises the stack in that order and activates its top.
void bring(QWidget* window);

}  // namespace WindowFront
