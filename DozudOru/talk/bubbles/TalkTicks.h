#pragma once

#include <QtCore/QRectF>

class QPainter;

// The delivery mark of an own message: one tick while it is only sent, two
// once another member has read it. Drawn in a 15 × 9 box.
namespace TalkTicks {

inline constexpr double width = 15;
inline constexpr double height = 9;

void paint(QPainter& painter, const QPointF& topLeft, bool read);

}  // namespace TalkTicks
