/*
 * Projects plane points to picture points and builds boxes and tiles on that one projection. The
 * turn is applied in point, so box and tile work in unturned coordinates, and box finds out from
 * the projected result which sides face the viewer.
 */
#include "DozudOru/world/map/MapIso.h"

#include <QtGui/QPainter>

#include <algorithm>
#include <array>

QPointF MapIso::point(double x, double y, double z) const
{
    // Brings negative turns into 0 to 3 too, as % keeps the sign in C++: -1 becomes 3 and 5
    // becomes 1.
    const int r = ((turn_ % 4) + 4) % 4;
    const double dx = x - pivot_.x();
    const double dy = y - pivot_.y();
    double tx = x;
    double ty = y;
    switch (r) {
    case 1:
        // About a pivot at the origin, (1, 0) goes to (0, -1), which moves its picture from (14,
        // 8) to (14, -8).
        tx = pivot_.x() + dy;
        ty = pivot_.y() - dx;
        break;
    case 2:
        tx = pivot_.x() - dx;
        ty = pivot_.y() - dy;
        break;
    case 3:
        tx = pivot_.x() - dy;
        ty = pivot_.y() + dx;
        break;
    default:
        break;
    }
    return {(tx - ty) * 14, (tx + ty) * 8 - z * 16};
}

QPolygonF MapIso::polygon(std::initializer_list<P3> points) const
{
    QPolygonF out;
    for (const P3& p : points)
        out.append(point(p.x, p.y, p.z));
    return out;
}

QColor MapIso::darker(const QColor& color, double amount)
{
    const double k = 1 - std::clamp(amount, 0.0, 1.0);
    return QColor::fromRgbF(float(color.redF() * k), float(color.greenF() * k), float(color.blueF() * k),
                            color.alphaF());
}

void MapIso::box(QPainter& painter, const QColor& color, double x, double y, double z, double w, double d,
                 double h) const
{
    struct Face {
        QPolygonF shape;
        QPointF reference;
    };
    const double top = z + h;
    // Each face keeps the projected middle of its bottom edge as reference: its y tells far from
    // near, its x left from right, whatever the turn.
    std::array<Face, 4> faces{{
        {polygon({{x, y + d, z}, {x + w, y + d, z}, {x + w, y + d, top}, {x, y + d, top}}), point(x + w / 2, y + d, z)},
        {polygon({{x, y, z}, {x + w, y, z}, {x + w, y, top}, {x, y, top}}), point(x + w / 2, y, z)},
        {polygon({{x + w, y, z}, {x + w, y + d, z}, {x + w, y + d, top}, {x + w, y, top}}), point(x + w, y + d / 2, z)},
        {polygon({{x, y, z}, {x, y + d, z}, {x, y + d, top}, {x, y, top}}), point(x, y + d / 2, z)},
    }};
    // Far faces first, so the near ones cover them.
    std::stable_sort(faces.begin(), faces.end(),
                     [](const Face& a, const Face& b) { return a.reference.y() < b.reference.y(); });
    // For a unit box at the origin the middle is 0 and the near faces have references at -7 and 7,
    // so the left one is darkened by 0.12 and the right by 0.26.
    const double middle = point(x + w / 2, y + d / 2, z).x();
    painter.save();
    painter.setPen(Qt::NoPen);
    for (const Face& face : faces) {
        painter.setBrush(darker(color, face.reference.x() < middle ? 0.12 : 0.26));
        painter.drawPolygon(face.shape);
    }
    // The top goes last and keeps the plain colour.
    painter.setBrush(color);
    painter.drawPolygon(polygon({{x, y, top}, {x + w, y, top}, {x + w, y + d, top}, {x, y + d, top}}));
    painter.restore();
}

void MapIso::tile(QPainter& painter, const QColor& color, double x, double y, double w, double d, double z,
                  double opacity) const
{
    painter.save();
    painter.setPen(Qt::NoPen);
    QColor c = color;
    c.setAlphaF(float(c.alphaF() * opacity));
    painter.setBrush(c);
    painter.drawPolygon(polygon({{x, y, z}, {x + w, y, z}, {x + w, y + d, z}, {x, y + d, z}}));
    painter.restore();
}
