#pragma once

#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <QtGui/QColor>

#include <functional>

class QPainter;

// A shape drawn over its own soft shadow: the shape is painted into a
// picture at the painter's resolution and laid over a copy of itself in the
// shadow's colour, blurred over `radius` points and moved by `offset`.
// `area` (in the painter's points) must hold the shape with room for the
// blur around it.
namespace BlurredShadow {

void paint(QPainter& painter, const QRectF& area, const QColor& colour, double radius, QPointF offset,
           const std::function<void(QPainter&)>& draw);

}  // namespace BlurredShadow
