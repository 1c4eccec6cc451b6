/*
 * Builds small floor figures from filled and stroked paths. draw() saves the painter, turns
 * antialiasing on, picks one figure function by kind and restores the painter, so the figure
 * functions leave painter state alone. They build their paths with the helpers, in units around a
 * base point at (0, 0) where up is negative. Later shapes cover earlier ones, so the order of
 * calls within a figure matters.
 */
#include "ZazorWorld/painter/RoomObjectShape.h"

#include "ZazorKit/figures/ContinuousRoundedRect.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <initializer_list>

namespace room_object_shape {

// Multiplies the colour's own alpha, so an already translucent ink gets fainter still: 0.5 faded
// by 0.35 becomes 0.175.
QColor faded(QColor color, double opacity)
{
    color.setAlphaF(float(color.alphaF() * opacity));
    return color;
}

QPainterPath poly(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    bool first = true;
    for (const QPointF& p : points) {
        if (first)
            path.moveTo(p);
        else
            path.lineTo(p);
        first = false;
    }
    path.closeSubpath();
    return path;
}

QPainterPath ellipse(double x, double y, double w, double h)
{
    QPainterPath path;
    path.addEllipse(QRectF(x, y, w, h));
    return path;
}

QPainterPath rect(double x, double y, double w, double h)
{
    QPainterPath path;
    path.addRect(QRectF(x, y, w, h));
    return path;
}

QPainterPath rounded(double x, double y, double w, double h, double r)
{
    return ContinuousRoundedRect::path(QRectF(x, y, w, h), r);
}

void stroke(QPainter& painter, const QPainterPath& path, const QColor& color, double width)
{
    // Flat caps end a line exactly at its end points, so the box's tape stops at the base line y =
    // 0 instead of running 1 unit below it.
    painter.strokePath(path, QPen(color, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
}

QPainterPath line(QPointF a, QPointF b)
{
    QPainterPath path(a);
    path.lineTo(b);
    return path;
}

void drawBox(QPainter& p, const QColor& fill, const QColor& ink)
{
    p.fillPath(poly({{-16, 0}, {-16, -20}, {16, -20}, {16, 0}}), fill);
    // The lid's diamond reaches down to y = -14 and tints the top 6 units of the front, so it has
    // to come after the front's fill.
    p.fillPath(poly({{-16, -20}, {0, -26}, {16, -20}, {0, -14}}), faded(ink, 0.25));
    stroke(p, line({-3, -20}, {-3, 0}), faded(ink, 0.35), 2);
    stroke(p, line({3, -20}, {3, 0}), faded(ink, 0.35), 2);
}

void drawBag(QPainter& p, const QColor& fill, const QColor& ink)
{
    p.fillPath(poly({{-13, 0}, {-11, -22}, {11, -22}, {13, 0}}), fill);
    QPainterPath handle({-6, -22});
    // The control points lie straight above the ends and level with the top, so the handle leaves
    // the bag upright and its halves meet smoothly at (0, -32).
    handle.quadTo({-6, -32}, {0, -32});
    handle.quadTo({6, -32}, {6, -22});
    stroke(p, handle, ink, 2.4);
}

void drawGift(QPainter& p, const QColor& fill, const QColor& ink)
{
    p.fillPath(rounded(-14, -20, 28, 20, 2), fill);
    p.fillPath(rounded(-16, -24, 32, 6, 2), faded(ink, 0.2));
    p.fillPath(rect(-3, -24, 6, 24), faded(ink, 0.45));
    QPainterPath bow({0, -24});
    bow.quadTo({-9, -34}, {-13, -27});
    // Starts a second loop at the knot; without it a line would run on from the first loop's tip.
    // The curves stay short of their control points, peaking near y = -30 rather than -34.
    bow.moveTo(0, -24);
    bow.quadTo({9, -34}, {13, -27});
    stroke(p, bow, faded(ink, 0.45), 2.4);
}

void drawPlant(QPainter& p, const QColor& fill, const QColor& ink)
{
    p.fillPath(poly({{-9, 0}, {-11, -14}, {11, -14}, {9, 0}}), faded(ink, 0.55));
    // Both leaves are one outline that passes through the base (0, -14) between them; the left one
    // stays at x <= 0 and the right one at x >= 0, so they don't overlap.
    QPainterPath leaves({0, -14});
    leaves.quadTo({-16, -22}, {-13, -36});
    leaves.quadTo({-2, -30}, {0, -14});
    leaves.quadTo({2, -32}, {14, -37});
    leaves.quadTo({18, -22}, {0, -14});
    p.fillPath(leaves, fill);
}

void drawDishes(QPainter& p, const QColor& fill, const QColor& ink)
{
    p.fillPath(ellipse(-15, -6, 30, 8), fill);
    p.fillPath(ellipse(-13, -12, 26, 8), fill);
    p.fillPath(ellipse(-11, -18, 22, 8), fill);
    // The plates share one fill, so this rim is what sets the top one off from the stack.
    stroke(p, ellipse(-11, -18, 22, 8), faded(ink, 0.4), 1);
}

void drawLaundry(QPainter& p, const QColor& fill, const QColor& ink)
{
    p.fillPath(poly({{-14, 0}, {-12, -18}, {12, -18}, {14, 0}}), fill);
    QPainterPath heap({-12, -18});
    // The curve's middle lies halfway to the control point, so the heap rises to y = -22.
    heap.quadTo({0, -26}, {12, -18});
    heap.closeSubpath();
    p.fillPath(heap, faded(ink, 0.2));
}

void drawLitterBox(QPainter& p, const QColor& fill, const QColor& ink)
{
    p.fillPath(poly({{-16, 0}, {-18, -12}, {18, -12}, {16, 0}}), fill);
    p.fillPath(ellipse(-18, -16, 36, 8), faded(ink, 0.25));
}

void drawTrash(QPainter& p, const QColor& fill, const QColor& ink)
{
    p.fillPath(poly({{-11, 0}, {-13, -22}, {13, -22}, {11, 0}}), fill);
    p.fillPath(rounded(-15, -26, 30, 5, 2), faded(ink, 0.35));
    // The knob ends at y = -26, where the lid begins, so the two translucent fills don't overlap
    // into a darker band.
    p.fillPath(rounded(-3, -30, 6, 4, 2), faded(ink, 0.35));
}

void drawTile(QPainter& p, const QColor& fill, const QColor& ink)
{
    // The shadow goes first: the tile ends at y = 0 and covers most of its upper half, leaving the
    // lower half showing.
    p.fillPath(ellipse(-14, -4, 28, 8), faded(ink, 0.15));
    p.fillPath(rounded(-13, -26, 26, 26, 9), fill);
}

void drawBook(QPainter& p, const QColor& fill, const QColor& ink)
{
    p.fillPath(rounded(-12, -18, 24, 18, 2), fill);
    p.fillPath(rect(-12, -18, 6, 18), faded(ink, 0.35));
}

} // namespace room_object_shape

namespace RoomObjectShape {

void draw(SceneObject kind, QPainter& painter, const QColor& fill, const QColor& ink)
{
    namespace s = room_object_shape;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    switch (kind) {
    case SceneObject::box: s::drawBox(painter, fill, ink); break;
    case SceneObject::bag: s::drawBag(painter, fill, ink); break;
    case SceneObject::gift: s::drawGift(painter, fill, ink); break;
    case SceneObject::plant: s::drawPlant(painter, fill, ink); break;
    case SceneObject::dishes: s::drawDishes(painter, fill, ink); break;
    case SceneObject::laundry: s::drawLaundry(painter, fill, ink); break;
    case SceneObject::litterBox: s::drawLitterBox(painter, fill, ink); break;
    case SceneObject::trash: s::drawTrash(painter, fill, ink); break;
    case SceneObject::book: s::drawBook(painter, fill, ink); break;
    // Keep these four in step with the kinds for which hasOwnShape() returns false, as the caller
    // adds a symbol to the tile.
    case SceneObject::note:
    case SceneObject::event:
    case SceneObject::tool:
    case SceneObject::pill: s::drawTile(painter, fill, ink); break;
    }
    painter.restore();
}

bool hasOwnShape(SceneObject kind)
{
    switch (kind) {
    case SceneObject::note:
    case SceneObject::event:
    case SceneObject::tool:
    case SceneObject::pill:
        return false;
    // A kind added to the enum counts as having its own shape here, yet draw() paints nothing for
    // it until it gets a case there.
    default:
        return true;
    }
}

} // namespace RoomObjectShape
