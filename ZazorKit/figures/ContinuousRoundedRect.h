#pragma once

#include <QtCore/QRectF>
#include <QtGui/QPainterPath>

// Rounded rectangles with continuous corners: the curvature eases into the
// straight edges instead of jumping as a circular arc does. A corner takes
// about 1.53 times its radius along each edge; where the rectangle is too
// small for that, the corners fall back to circular arcs.
class ContinuousRoundedRect {
public:
    static QPainterPath path(const QRectF& rect, qreal radius);
};
