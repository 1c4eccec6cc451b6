#pragma once

#include <QtCore/QPoint>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QImage>

class QWidget;

// Reading a control's focus ring from a picture of its window.
namespace FocusRingReading {

// Whether two colours are the same but for antialiasing and rounding.
bool near(const QColor& a, const QColor& b);

// The pixels of one row of `image` from `from` by `steps` of `step`, each
// read as the ring ('r'), the control's fill ('f', where it differs from the
// ring) or anything else ('.'), with repeats folded: "r.f" is a ring, a gap,
// then the fill.
QString inward(const QImage& image, QPoint from, QPoint step, int steps, const QColor& ring, const QColor& fill);

// What a ring read from outside a control inward must begin with: something
// else, the ring, a gap, then the fill (read as the ring where it is of the
// ring's colour).
QString ringThenFill(const QColor& ring, const QColor& fill);

// Lays `control` out in `window` under a text field, shows the window, puts
// the focus in the field and presses Tab, as a person reaching the next
// control with the keyboard does; returns the window's picture, or a null
// one when the window never became active.
QImage tabbedOnto(QWidget& window, QWidget* control);

} // namespace FocusRingReading
