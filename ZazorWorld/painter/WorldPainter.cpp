/*
 * Turns boxes and flat tiles into filled screen polygons and looks up the colours of rooms.
 * Corners pass through project(), which turns them on the floor before projecting, and polygon()
 * joins them into a path, so the drawing code can work in unturned coordinates. box() paints the
 * sides first and the top over them, while tile() is a single polygon. The colour functions read
 * the tokens at each call and keep nothing.
 */
#include "ZazorWorld/painter/WorldPainter.h"

#include "ZazorKit/scene/WorldMap.h"
#include "design-system/ColorMix.h"
#include "design-system/Theme.h"
#include "design-system/ZazorTokens.h"

#include <QtGui/QPainter>

#include <algorithm>
#include <array>

namespace world_painter {

// Shades of the sides of a box: the side left of the centre catches the
// light, the right one lies in shadow.
constexpr double litShade = 0.12;
constexpr double darkShade = 0.26;

// A side of a box with the projected middle of its bottom edge, which decides both its drawing
// order and its shade.
struct Face {
    QPainterPath path;
    QPointF reference;
};

} // namespace world_painter

QPointF WorldPainter::turned(double x, double y) const
{
    return WorldMap::rotate(QPointF(x, y), pivot, turn);
}

QPointF WorldPainter::project(double x, double y, double z) const
{
    // The turn affects the floor position alone; height goes straight to the projection. Unturned,
    // (2, 1, 1) lands at (14, 8).
    const QPointF floor = turned(x, y);
    return WorldMap::point(floor.x(), floor.y(), z);
}

QPainterPath WorldPainter::polygon(const QList<Point3>& points) const
{
    QPainterPath path;
    // front() below needs at least one point.
    if (points.isEmpty())
        return path;
    path.moveTo(project(points.front().x, points.front().y, points.front().z));
    for (qsizetype i = 1; i < points.size(); ++i)
        path.lineTo(project(points[i].x, points[i].y, points[i].z));
    path.closeSubpath();
    return path;
}

void WorldPainter::sides(QPainter& painter, const QColor& color, double x, double y, double z, double w, double d,
                         double h) const
{
    using world_painter::Face;
    const double top = z + h;
    auto face = [&](QPointF a, QPointF b, QPointF reference) {
        return Face{polygon({{a.x(), a.y(), z}, {b.x(), b.y(), z}, {b.x(), b.y(), top}, {a.x(), a.y(), top}}),
                    project(reference.x(), reference.y(), z)};
    };
    std::array<Face, 4> faces = {
        face({x, y + d}, {x + w, y + d}, {x + w / 2, y + d}),
        face({x, y}, {x + w, y}, {x + w / 2, y}),
        face({x + w, y}, {x + w, y + d}, {x + w, y + d / 2}),
        face({x, y}, {x, y + d}, {x, y + d / 2}),
    };
    // A larger screen y is nearer, so near sides paint over far ones. Sorting after projection
    // makes this work for each turn without separate cases. For an unturned unit box at the origin
    // the back sides lie at y = 4 and the front ones at y = 12; ties keep the array order.
    std::stable_sort(faces.begin(), faces.end(),
                     [](const Face& a, const Face& b) { return a.reference.y() < b.reference.y(); });
    const double centreX = project(x + w / 2, y + d / 2, z).x();
    const QColor lit = ColorMix::towardBlack(color, world_painter::litShade);
    const QColor dark = ColorMix::towardBlack(color, world_painter::darkShade);
    // In that same box the centre is at x = 0: the front side at x = -7 is lit and the one at x =
    // 7 is dark. A side exactly at the centre counts as dark.
    for (const Face& f : faces)
        painter.fillPath(f.path, f.reference.x() < centreX ? lit : dark);
}

void WorldPainter::box(QPainter& painter, const QColor& color, double x, double y, double z, double w, double d,
                       double h) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    sides(painter, color, x, y, z, w, d, h);
    // Filled last and unshaded, so it hides the parts of the far sides that rise behind it.
    painter.fillPath(polygon({{x, y, z + h}, {x + w, y, z + h}, {x + w, y + d, z + h}, {x, y + d, z + h}}), color);
    painter.restore();
}

void WorldPainter::tile(QPainter& painter, const QColor& color, double x, double y, double w, double d, double z,
                        double opacity) const
{
    QColor faded = color;
    // A colour at alpha 0.5 drawn with opacity 0.5 ends up at 0.25.
    faded.setAlphaF(float(color.alphaF() * opacity));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(polygon({{x, y, z}, {x + w, y, z}, {x + w, y + d, z}, {x, y + d, z}}), faded);
    painter.restore();
}

std::pair<QColor, QColor> WorldPainter::floorColors(RoomKit::FloorTone tone)
{
    using RoomKit::FloorTone;
    switch (tone) {
    case FloorTone::stone:
        return {ZazorTokens::worldStone().current(), ZazorTokens::worldStoneAlt().current()};
    case FloorTone::grass:
        return {ZazorTokens::worldGrass().current(), ZazorTokens::worldGrassAlt().current()};
    case FloorTone::warm:
        return {ZazorTokens::worldWarm().current(), ZazorTokens::worldWarmAlt().current()};
    case FloorTone::cool:
        return {ZazorTokens::worldCool().current(), ZazorTokens::worldCoolAlt().current()};
    // Wood leaves the switch for the return below, which also serves a value that matches no case.
    case FloorTone::wood:
        break;
    }
    return {ZazorTokens::worldFloor().current(), ZazorTokens::worldFloorAlt().current()};
}

QColor WorldPainter::wallColor(RoomKit::WallTone tone)
{
    using RoomKit::WallTone;
    switch (tone) {
    case WallTone::sand:
        return ZazorTokens::worldWallSand().current();
    case WallTone::sky:
        return ZazorTokens::worldWallSky().current();
    case WallTone::mint:
        return ZazorTokens::worldWallMint().current();
    case WallTone::rose:
        return ZazorTokens::worldWallRose().current();
    case WallTone::plain:
        break;
    }
    return ZazorTokens::worldWall().current();
}

WorldPainter::Palette WorldPainter::palette(const QColor& vivid, const QColor& ink)
{
    using RoomKit::Tone;
    // The soft tone is mixed from an opaque copy, while Tone::vivid keeps the alpha it was given.
    // Wood and accent come from the theme whatever the arguments are.
    QColor solid = vivid;
    solid.setAlphaF(1);
    return {{Tone::vivid, vivid},
            {Tone::ink, ink},
            {Tone::wood, Theme::floorDark().current()},
            {Tone::accent, Theme::surface2().current()},
            {Tone::soft, ColorMix::towardBlack(solid, 0.14)}};
}
