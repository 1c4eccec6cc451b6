#pragma once

#include <QtCore/QRectF>

class QPainter;
class QWidget;

// The keyboard focus ring every control shows: a line of the `focusRing`
// token along the inside of the control's outer edge. A control with a fill
// of its own draws that fill further in while the ring shows, so that a gap
// of what lies behind keeps the two apart: the ring stays visible on a fill
// of its own colour (a primary button) or of one close to it.
namespace FocusRing {

constexpr qreal width = 2;
constexpr qreal gap = 2;

// Where a fill stands while the ring runs along `outer`, and its corner
// radius when the ring's outer corners have `outerRadius`.
QRectF fillRect(const QRectF& outer);
qreal fillRadius(qreal outerRadius);

// Whether `control` shows its ring now: it has the focus and the keyboard
// brought it there (Tab, a shortcut), as the style decides for the stock
// controls; a click that gives the focus shows none.
bool shown(const QWidget& control);

// Draws the ring just inside `outer`, its outer corners of `outerRadius`,
// in the colour of the current appearance.
void paint(QPainter& painter, const QRectF& outer, qreal outerRadius);

// For a control whose children draw it, from its paint event: the ring
// along its edge, its corners of `outerRadius`, while it shows it. The
// children stand inside, clear of the ring's line.
void paint(QWidget& control, qreal outerRadius);

} // namespace FocusRing
