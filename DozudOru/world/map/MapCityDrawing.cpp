/*
 * Draws the city as isometric boxes and flat tiles through an unturned MapIso. Objects are not
 * depth-sorted against each other, so what is painted later covers what came before, both within a
 * list and between passes. The passes keep no state of their own, so their order is up to the
 * caller.
 */
#include "DozudOru/world/map/MapCityDrawing.h"

#include "DozudOru/world/map/MapIso.h"
#include "design-system/Theme.h"
#include "design-system/ZazorTokens.h"

#include <QtGui/QPainter>
#include <QtGui/QRadialGradient>

namespace MapCityDrawing {

namespace {

// Shared by things and glow, so that the lamp heads turn yellow in the same phases in which the
// halo appears.
bool lampsLit(WorldCity::DayPhase phase)
{
    return phase == WorldCity::DayPhase::dusk || phase == WorldCity::DayPhase::night;
}

const QColor& carColor(qint64 tone)
{
    static const QColor colors[] = {QColor(0xE0, 0x6C, 0x5A), QColor(0x4E, 0x8F, 0xD6), QColor(0xF2, 0xB8, 0x4B),
                                    QColor(0x6C, 0xB2, 0x8E)};
    // A tone outside the table takes its nearest end: 7 gives the last colour, -1 the first. The
    // bound has to follow the table's length.
    return colors[std::clamp<qint64>(tone, 0, 3)];
}

const QColor& walkerColor(qint64 tone)
{
    static const QColor colors[] = {QColor(0x8E, 0x6C, 0xD6), QColor(0xD6, 0x6C, 0x9E), QColor(0x4E, 0x9F, 0xB6),
                                    QColor(0xC9, 0x8A, 0x4B), QColor(0x5A, 0x9E, 0x5A), QColor(0x7A, 0x7A, 0x8C)};
    return colors[std::clamp<qint64>(tone, 0, 5)];
}

} // namespace

void ground(QPainter& painter, const WorldCity::Layout& city, ColorScheme scheme)
{
    const MapIso iso;
    const QRectF g = city.ground;
    // The plate is 0.8 thick and hangs below groundTop, from -3.4 up to -2.6, so that whatever
    // stands on it starts at groundTop.
    iso.box(painter, ZazorTokens::worldStone().resolve(scheme), g.left(), g.top(), groundTop - 0.8, g.width(),
            g.height(), 0.8);
    const QColor road = Theme::floorDark().resolve(scheme);
    for (const WorldCity::Road& r : city.roads)
        iso.tile(painter, road, r.rect.left(), r.rect.top(), r.rect.width(), r.rect.height(), groundTop + 0.01);
}

void things(QPainter& painter, const WorldCity::Layout& city, WorldCity::DayPhase phase, ColorScheme scheme)
{
    const MapIso iso;
    const QColor trunk = Theme::floorDark().resolve(scheme);
    const QColor leaves = Theme::grassDark().resolve(scheme);
    for (const WorldCity::Tree& tree : city.trees) {
        // A tree of size 1 has a trunk 0.5 high and a crown 0.9 high above it, reaching 1.4 over
        // the ground. The trunk's width does not grow with the size.
        const double s = tree.size;
        const QPointF p = tree.point;
        iso.box(painter, trunk, p.x() - 0.12, p.y() - 0.12, groundTop, 0.24, 0.24, 0.5 * s);
        iso.box(painter, leaves, p.x() - 0.45 * s, p.y() - 0.45 * s, groundTop + 0.5 * s, 0.9 * s, 0.9 * s, 0.9 * s);
    }
    const QColor pole = Theme::textMuted().resolve(scheme);
    const QColor light = lampsLit(phase) ? QColor(0xFF, 0xE3, 0x8A) : Theme::surface2().resolve(scheme);
    for (const QPointF& lamp : city.lamps) {
        iso.box(painter, pole, lamp.x() - 0.06, lamp.y() - 0.06, groundTop, 0.12, 0.12, 1.6);
        iso.box(painter, light, lamp.x() - 0.16, lamp.y() - 0.16, groundTop + 1.6, 0.32, 0.32, 0.24);
    }
}

void glow(QPainter& painter, const WorldCity::Layout& city, WorldCity::DayPhase phase)
{
    if (!lampsLit(phase))
        return;
    const MapIso iso;
    painter.save();
    painter.setPen(Qt::NoPen);
    for (const QPointF& lamp : city.lamps) {
        // Height 1.7 lies inside the lamp's head, which spans 1.6 to 1.84.
        const QPointF c = iso.point(lamp.x(), lamp.y(), groundTop + 1.7);
        // The radius is in picture points, so the halo grows with the camera's zoom; it fades to
        // nothing at the rim and shows no edge.
        QRadialGradient gradient(c, 22);
        gradient.setColorAt(0, QColor(0xFF, 0xE3, 0x8A, 110));
        gradient.setColorAt(1, QColor(0xFF, 0xE3, 0x8A, 0));
        painter.setBrush(gradient);
        painter.drawEllipse(c, 22, 22);
    }
    painter.restore();
}

void movers(QPainter& painter, const WorldCity::Layout& city, double t, bool still, ColorScheme scheme)
{
    const MapIso iso;
    for (const WorldCity::Mover& car : city.cars) {
        const QPointF p = still ? car.from : car.position(t);
        const bool alongX = car.axis == WorldCity::Axis::x;
        // The long side, 1.1, lies along the lane's axis; halving w and d below centres the car on
        // its point.
        const double w = alongX ? 1.1 : 0.6;
        const double d = alongX ? 0.6 : 1.1;
        iso.box(painter, carColor(car.tone), p.x() - w / 2, p.y() - d / 2, groundTop, w, d, 0.45);
    }
    const QColor skin = ZazorTokens::worldWarm().resolve(scheme);
    for (const WorldCity::Mover& walker : city.walkers) {
        const QPointF p = still ? walker.from : walker.position(t);
        iso.box(painter, walkerColor(walker.tone), p.x() - 0.12, p.y() - 0.12, groundTop, 0.24, 0.24, 0.7);
        iso.box(painter, skin, p.x() - 0.1, p.y() - 0.1, groundTop + 0.7, 0.2, 0.2, 0.22);
    }
}

} // namespace MapCityDrawing
