#include "design-system/BandedFill.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>
#include <cmath>
#include <utility>

namespace banded_fill {

// The raster painter splits a fill of more than about 96 spans; an
// antialiased outline gives up to three a row.
constexpr int bandRows = 30;

// The rows the path's curves span, control points included.
QList<std::pair<qreal, qreal>> curveRows(const QPainterPath& path)
{
    QList<std::pair<qreal, qreal>> rows;
    for (int at = 1; at < path.elementCount(); ++at) {
        if (path.elementAt(at).type != QPainterPath::CurveToElement)
            continue;
        qreal low = path.elementAt(at - 1).y;
        qreal high = low;
        for (int point = at; point < std::min(at + 3, int(path.elementCount())); ++point) {
            low = std::min(low, path.elementAt(point).y);
            high = std::max(high, path.elementAt(point).y);
        }
        rows.append({low, high});
    }
    return rows;
}

} // namespace banded_fill

void BandedFill::fill(QPainter& painter, const QPainterPath& shape)
{
    const QTransform transform = painter.transform();
    const QRectF bounds = transform.mapRect(shape.boundingRect());
    if (bounds.height() <= banded_fill::bandRows || !transform.isAffine() || transform.isRotating()) {
        painter.drawPath(shape);
        return;
    }
    // Cut in device pixels. A band with a curve in it is the whole shape
    // clipped to the band (a curve cut would be flattened otherwise than
    // the painter flattens it); one of straight edges only is cut out.
    const QPainterPath device = transform.map(shape);
    const QList<std::pair<qreal, qreal>> curves = banded_fill::curveRows(device);
    painter.save();
    painter.resetTransform();
    const int top = int(std::floor(bounds.top()));
    const int bottom = int(std::ceil(bounds.bottom()));
    for (int row = top; row < bottom; row += banded_fill::bandRows) {
        const int end = std::min(row + banded_fill::bandRows, bottom);
        const QRect band(int(std::floor(bounds.left())) - 1, row, int(std::ceil(bounds.width())) + 3, end - row);
        const bool curved = std::any_of(curves.cbegin(), curves.cend(), [row, end](const auto& curve) {
            return curve.first < end && curve.second > row;
        });
        if (curved) {
            painter.save();
            painter.setClipRect(band, Qt::IntersectClip);
            painter.drawPath(device);
            painter.restore();
        } else {
            QPainterPath cut;
            cut.addRect(band);
            painter.drawPath(device.intersected(cut));
        }
    }
    painter.restore();
}
