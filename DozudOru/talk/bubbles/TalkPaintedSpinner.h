#pragma once

#include <QtCore/QRectF>
#include <QtGui/QColor>

class QPainter;

// The turning arc of ProgressSpinner for rows a delegate paints, which have
// no widget of their own to run a timer: the arc's angle follows the clock,
// and painting one asks the widget painted on for its next frame (one
// request at a time per widget), as the style does for busy progress bars
// in item views. With animations off it stands still.
namespace TalkPaintedSpinner {

void paint(QPainter& painter, const QRectF& ring, const QColor& color);

}  // namespace TalkPaintedSpinner
