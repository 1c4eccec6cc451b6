#include "ZazorKit/figures/ContinuousRoundedRect.h"

#include <algorithm>

namespace continuous_rect {

// How far along each edge a corner reaches, in units of its radius.
constexpr qreal reach = 1.52866483;

} // namespace continuous_rect

QPainterPath ContinuousRoundedRect::path(const QRectF& rect, qreal radius)
{
    QPainterPath path;
    const qreal shorter = std::min(rect.width(), rect.height());
    if (radius <= 0 || shorter <= 0) {
        path.addRect(rect);
        return path;
    }
    if (radius * continuous_rect::reach > shorter / 2) {
        const qreal r = std::min(radius, shorter / 2);
        path.addRoundedRect(rect, r, r);
        return path;
    }

    const qreal r = radius;
    // Maps a point given relative to one corner (dx along the edge towards
    // the corner, dy away from the edge) into the rectangle; each corner is
    // the top-right one turned by quarter turns.
    auto corner = [&](int quarter, qreal along, qreal away) -> QPointF {
        switch (quarter) {
        case 0: return {rect.right() - along * r, rect.top() + away * r};    // top right
        case 1: return {rect.right() - away * r, rect.bottom() - along * r}; // bottom right
        case 2: return {rect.left() + along * r, rect.bottom() - away * r};  // bottom left
        default: return {rect.left() + away * r, rect.top() + along * r};    // top left
        }
    };

    path.moveTo(corner(3, 0, continuous_rect::reach));
    for (int q = 0; q < 4; ++q) {
        path.lineTo(corner(q, continuous_rect::reach, 0));
        path.cubicTo(corner(q, 1.08849299, 0), corner(q, 0.86840701, 0),
                     corner(q, 0.66993427, 0.06549600));
        path.lineTo(corner(q, 0.63149399, 0.07491100));
        path.cubicTo(corner(q, 0.37282383, 0.16905956), corner(q, 0.16905956, 0.37282383),
                     corner(q, 0.07491100, 0.63149399));
        path.lineTo(corner(q, 0.06549600, 0.66993427));
        path.cubicTo(corner(q, 0, 0.86840701), corner(q, 0, 1.08849299),
                     corner(q, 0, continuous_rect::reach));
    }
    path.closeSubpath();
    return path;
}
