#pragma once

#include <QtCore/QRectF>

class QPainter;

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

// Draws the ring just inside `outer`, its outer corners of `outerRadius`,
// in the colour of the current appearance.
void paint(QPainter& painter, const QRectF& outer, qreal outerRadius);

} // namespace FocusRing
