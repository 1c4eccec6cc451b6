/*
 * Paints the city in separate passes: the ground with its roads, the trees and lamps, the moving
 * cars and walkers, and the lamps' light after dark. World positions are projected to the screen,
 * and the bounds functions use the same positions and offsets as the drawing, so a caller can
 * repaint just a region. Cars are drawn once around the world's origin and then reused as
 * pictures. Those pictures and the measured shapes live in plain statics shared by all painters,
 * so calls that reach them must not overlap between threads.
 */
#include "ZazorWorld/painter/CityPainter.h"

#include "ZazorKit/figures/Avatar.h"
#include "ZazorKit/scene/WorldMap.h"
#include "design-system/ColorMix.h"
#include "design-system/ZazorTokens.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPicture>
#include <QtGui/QRadialGradient>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace city_painter {

// Heights of the city's layers, bottom up.
constexpr double groundBottom = -3.4;
// Shoulders, surfaces and dashes lie only 0.01 apart. What covers what is decided by the order in
// which ground paints them, not by these heights.
constexpr double shoulderZ = -2.59;
constexpr double surfaceZ = -2.58;
constexpr double dashZ = -2.57;
constexpr double carFloor = -2.46;
// Screen y of the ground top below a point at height 0.
constexpr double groundDrop = 41.6;

const QColor trunk(0x7A, 0x5A, 0x44);
const QColor lampIron(0x4A, 0x45, 0x41);
const QColor cream(0xF4, 0xEB, 0xD0);

QPointF screen(double x, double y, double z = 0)
{
    return WorldMap::point(x, y, z);
}

// Takes full width and height and halves them, because drawEllipse wants radii. It changes only
// the brush, so the caller must have turned the pen off. Opacity 0.12 becomes alpha 31.
void shadow(QPainter& context, QPointF centre, double width, double height, double opacity)
{
    context.setBrush(QColor(0, 0, 0, int(std::lround(opacity * 255))));
    context.drawEllipse(centre, width / 2, height / 2);
}

}  // namespace city_painter

// Collected on the first call and kept. The list's length is also what walkerSymbol wraps tones
// by, so the set of symbols has to follow it.
const QList<AvatarTraits>& CityPainter::walkerLooks()
{
    static const QList<AvatarTraits> looks = [] {
        QList<AvatarTraits> people;
        for (const AvatarTraits& preset : Avatar::presets())
            if (preset.style != AvatarStyle::animal)
                people.append(preset);
        return people;
    }();
    return looks;
}

QString CityPainter::walkerSymbol(qint64 tone)
{
    // The second remainder brings negative tones into range: with 5 looks, tone -2 stays -2, then
    // becomes 3. The minimum of 1 keeps the division defined when there are no looks.
    const qint64 count = std::max<qint64>(walkerLooks().size(), 1);
    return QStringLiteral("walker-%1").arg(((tone % count) + count) % count);
}

QColor CityPainter::headlight(WorldCity::DayPhase phase)
{
    const bool dark = phase == WorldCity::DayPhase::dusk || phase == WorldCity::DayPhase::night;
    return dark ? QColor(0xFF, 0xF1, 0xB8) : city_painter::cream;
}

double CityPainter::poolOpacity(WorldCity::DayPhase phase)
{
    switch (phase) {
    case WorldCity::DayPhase::night:
        return 0.63;
    case WorldCity::DayPhase::dusk:
        return 0.35;
    case WorldCity::DayPhase::dawn:
    case WorldCity::DayPhase::day:
        return 0;
    }
    // Reached only by a value outside the cases above.
    return 0;
}

QList<double> CityPainter::dashes(const WorldCity::Road& road)
{
    const double length = road.axis == WorldCity::Axis::y ? road.rect.height() : road.rect.width();
    // One dash for every whole 2.4 of length. A road 10 long gets 4, at 0.8, 3.2, 5.6 and 8.0; a
    // dash is 1 long, so the last ends at 9.0, within the road. A road shorter than 2.4 gets none.
    const int n = int(std::floor(length / 2.4));
    QList<double> starts;
    for (int k = 0; k < n; ++k)
        starts.append(0.8 + 2.4 * k);
    return starts;
}

void CityPainter::ground(QPainter& context, const WorldCity::Layout& layout) const
{
    using namespace city_painter;
    const QRectF& g = layout.ground;
    const QColor grass =
        ColorMix::mix(ZazorTokens::worldGrass().resolve(scheme), ZazorTokens::worldGrassAlt().resolve(scheme), 0.45);
    painter.box(context, grass, g.x(), g.y(), groundBottom, g.width(), g.height(), groundTop - groundBottom);
    // All shoulders, then all surfaces, then all dashes: crossings stay clean.
    for (const WorldCity::Road& road : layout.roads) {
        // The surface later covers the middle, leaving a rim of 0.55: a road 3 wide has a shoulder
        // 4.1 wide.
        const QRectF r = road.rect.adjusted(-0.55, -0.55, 0.55, 0.55);
        painter.tile(context, ZazorTokens::worldStoneAlt().resolve(scheme), r.x(), r.y(), r.width(), r.height(), shoulderZ);
    }
    for (const WorldCity::Road& road : layout.roads)
        painter.tile(context, ZazorTokens::worldStone().resolve(scheme), road.rect.x(), road.rect.y(), road.rect.width(),
                     road.rect.height(), surfaceZ);
    for (const WorldCity::Road& road : layout.roads) {
        const QRectF& r = road.rect;
        for (const double start : dashes(road)) {
            // The dash is 1 long along the road's axis and 0.1 across, and the 0.05 centres it on
            // the road's middle line.
            if (road.axis == WorldCity::Axis::y)
                painter.tile(context, cream, r.center().x() - 0.05, r.y() + start, 0.1, 1, dashZ, 0.8);
            else
                painter.tile(context, cream, r.x() + start, r.center().y() - 0.05, 1, 0.1, dashZ, 0.8);
        }
    }
}

// Orders trees and lamps from back to front by x + y, since a larger sum lies lower on the screen
// and must be painted later. A tree at 2, 5 has 7 and comes before a lamp at 4, 4 with 8. The
// stable sort keeps equal sums in the order they were added, trees before lamps, so overlapping
// things do not swap places between redraws.
QList<CityPainter::Thing> CityPainter::sortedThings(const WorldCity::Layout& layout)
{
    QList<std::pair<Thing, double>> list;
    for (const WorldCity::Tree& tree : layout.trees)
        list.append({tree, tree.point.x() + tree.point.y()});
    for (const QPointF& lamp : layout.lamps)
        list.append({lamp, lamp.x() + lamp.y()});
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    QList<Thing> things;
    for (const auto& entry : list)
        things.append(entry.first);
    return things;
}

void CityPainter::things(QPainter& context, const WorldCity::Layout& layout) const
{
    for (const Thing& thing : sortedThings(layout)) {
        if (const auto* tree = std::get_if<WorldCity::Tree>(&thing))
            this->tree(context, tree->point.x(), tree->point.y(), tree->size);
        else
            lamp(context, std::get<QPointF>(thing).x(), std::get<QPointF>(thing).y());
    }
}

void CityPainter::tree(QPainter& context, double x, double y, double s) const
{
    using namespace city_painter;
    const QPointF base = screen(x, y);
    const double sx = base.x();
    const double sy = base.y();
    const double groundY = sy + groundDrop;
    context.save();
    context.setRenderHint(QPainter::Antialiasing);
    context.setPen(Qt::NoPen);
    // The kind of tree follows from its position, not from a stored field. The hash takes y first;
    // swapping the arguments would change which trees are pointed and which are round.
    if (WorldCity::cellHash(y, x) > 0.7) {
        shadow(context, {sx, groundY}, 16 * s, 8 * s, 0.1);
        painter.box(context, trunk, x - 0.1, y - 0.1, groundTop, 0.2, 0.2, 0.5);
        // Three triangles from the bottom up, each higher, narrower and overlapping the one
        // before. At s = 1 the levels are 33.6, 24.8 and 16 below sy and the half widths 9, 6.6
        // and 4.2; the second triangle's foot at 27.8 lies below the first one's tip at 21.6.
        for (int i = 0; i < 3; ++i) {
            const double level = sy + 16 * (2.1 - 0.55 * i * s);
            const double b = level + 3 * s;
            const double half = s * (9 - 2.4 * i);
            QPainterPath triangle;
            triangle.moveTo(sx, level - 12 * s);
            triangle.lineTo(sx + half, b);
            triangle.lineTo(sx - half, b);
            triangle.closeSubpath();
            context.fillPath(triangle, i == 1 ? QColor(0x3F, 0x7A, 0x55) : QColor(0x35, 0x6A, 0x49));
        }
    } else {
        // The crown's offsets and radii are multiples of u, so it grows as a whole. At s = 1, u is
        // 9 and the centre lies 22.4 below sy; a larger s raises the centre, as the trunk also
        // grows with s.
        const double u = 9 * s;
        const double cy = sy + 16 * (2.6 - 1.2 * s);
        shadow(context, {sx, groundY}, 2.2 * u, u, 0.1);
        painter.box(context, trunk, x - 0.13, y - 0.13, groundTop, 0.26, 0.26, 0.7 * s);
        const struct {
            double dx, dy, r;
            QColor color;
        } leaves[] = {{0.45, 0.15, 0.7, QColor(0x4F, 0x8A, 0x5B)},
                      {-0.45, 0.2, 0.72, QColor(0x55, 0x93, 0x5F)},
                      {0, -0.25, 0.8, QColor(0x62, 0xA2, 0x6B)},
                      {-0.3, -0.55, 0.35, QColor(0x7D, 0xB9, 0x85)}};
        // Painted over the trunk's top in array order, so the small, lightest circle at the upper
        // left ends on top.
        for (const auto& leaf : leaves) {
            context.setBrush(leaf.color);
            context.drawEllipse(QPointF(sx + leaf.dx * u, cy + leaf.dy * u), leaf.r * u, leaf.r * u);
        }
    }
    context.restore();
}

void CityPainter::lamp(QPainter& context, double x, double y) const
{
    using namespace city_painter;
    const QPointF base = screen(x, y);
    const double sx = base.x();
    const double sy = base.y();
    // The head hangs diagonally out from the pole, straight below on screen.
    const QPointF head(sx, sy + 11.2);
    context.save();
    context.setRenderHint(QPainter::Antialiasing);
    painter.box(context, lampIron, x - 0.12, y - 0.12, groundTop, 0.24, 0.24, 0.2);
    context.setBrush(Qt::NoBrush);
    context.setPen(QPen(lampIron, 1.3));
    const QPointF top(sx, sy + 4.8);
    context.drawLine(QPointF(sx, sy + groundDrop), top);
    QPainterPath arm(top);
    arm.quadTo(QPointF((sx + head.x()) / 2, top.y() - 3), head);
    context.setPen(QPen(lampIron, 1.1));
    context.drawPath(arm);
    context.setPen(Qt::NoPen);
    context.setBrush(cream);
    // The bulb sits 11.2 + 0.8 = 12 below the lamp's base point; glow places its lit bulb with the
    // same drop.
    context.drawEllipse(QPointF(head.x(), head.y() + 0.8), 2.4, 1.3);
    context.restore();
}

void CityPainter::glow(QPainter& context, const WorldCity::Layout& layout) const
{
    const double opacity = poolOpacity(phase);
    // Dawn and day have opacity 0, so nothing is painted over the lamps then.
    if (opacity <= 0)
        return;
    context.save();
    context.setRenderHint(QPainter::Antialiasing);
    context.setPen(Qt::NoPen);
    for (const QPointF& lamp : layout.lamps) {
        const double gx = (lamp.x() - lamp.y()) * 14;
        // The 0.7 adds 5.6 here, and the lit bulb below adds 5.6 + 0.8 more, which makes 12 in
        // all, as in lamp. Change the two together, or the light leaves its lamp.
        const double gy = (lamp.x() + lamp.y() + 0.7) * 8;
        const QPointF pool(gx, gy + city_painter::groundDrop);
        QRadialGradient light(pool, 15);
        QColor warm(0xFF, 0xD9, 0x8A);
        warm.setAlphaF(float(opacity));
        light.setColorAt(0, warm);
        warm.setAlphaF(0);
        light.setColorAt(1, warm);
        context.setBrush(light);
        // Half as high as it is wide, so the pool lies flat on the ground seen at a slant.
        context.drawEllipse(pool, 15, 7.5);
        context.setBrush(QColor(0xFF, 0xE7, 0xB0));
        context.drawEllipse(QPointF(gx, gy + 5.6 + 0.8), 2.6, 1.5);
    }
    context.restore();
}

// Drawing and bounds both take a mover's place from here, so for the same time and still flag they
// agree. A still mover stands midway between its ends, whatever the time.
QPointF CityPainter::position(const WorldCity::Mover& mover, double time, bool still)
{
    if (still)
        return (mover.from + mover.to) / 2;
    return mover.position(time);
}

namespace city_painter {

// A walker's step: it rises and falls by this much, twice a stride.
double bounce(double time, bool still)
{
    // The absolute value turns one sine period of 0.7 into two hops: the lift is 1.2 at time 0.175
    // and back to 0 at 0.35. Only time enters, so walkers hop in step.
    return still ? 0 : std::abs(std::sin(time * 2 * std::numbers::pi / 0.7)) * 1.2;
}

// The ground under a walker, and the centre of its picture.
struct WalkerSpot {
    // The projected point at height 0; the ground line lies 40.32 further down the screen.
    QPointF at;
    double ground = 0;
    QPointF centre;
};

WalkerSpot walkerSpot(const WorldCity::Mover& walker, double time, bool still)
{
    const QPointF plane = CityPainter::position(walker, time, still);
    const QPointF at = screen(plane.x(), plane.y());
    const double g = at.y() + 40.32;
    // The centre lies 10.7 above the ground line, plus the bounce: with g = 100 it moves between y
    // 89.3 and 88.1. The bounce is left out of the other two fields, so the shadow stays on the
    // ground.
    return {at, g, QPointF(at.x(), g - 11.7 + 1 - bounce(time, still))};
}

}  // namespace city_painter

// Paints cars first and walkers after them, so a walker covers a car where they meet. With a
// region given, a mover is painted only if its bounds touch it; without one, none is skipped.
void CityPainter::movers(QPainter& context, const WorldCity::Layout& layout, double time, bool still,
                         const Symbols& symbols, const QRegion* only) const
{
    const auto shown = [&context, only](const QRectF& bounds) {
        // The region is compared in the coordinates the painter's transform maps to. Rounding
        // outwards and one more pixel take in the softened edges.
        return !only || only->intersects(context.transform().mapRect(bounds).toAlignedRect().adjusted(-1, -1, 1, 1));
    };
    for (const WorldCity::Mover& mover : layout.cars)
        if (shown(carBounds(mover, time, still)))
            carPicture(context, mover, position(mover, time, still));
    context.save();
    context.setRenderHint(QPainter::Antialiasing);
    context.setPen(Qt::NoPen);
    for (const WorldCity::Mover& mover : layout.walkers) {
        // The test assumes a picture of walkerFigure's size. A symbol larger than that could be
        // skipped while its rim still reaches into the region.
        if (!shown(walkerBounds(mover, time, still, walkerFigure)))
            continue;
        const city_painter::WalkerSpot spot = city_painter::walkerSpot(mover, time, still);
        // Painted before the symbol is looked up, so a walker without a usable symbol still leaves
        // its shadow.
        city_painter::shadow(context, {spot.at.x(), spot.ground + 1}, 10, 4.4, 0.12);
        const auto symbol = symbols.constFind(walkerSymbol(mover.tone));
        if (symbol == symbols.constEnd() || symbol->isNull())
            continue;
        // Symbols are drawn at their point size, centred on the walker.
        const QSizeF size = QSizeF(symbol->size()) / symbol->devicePixelRatio();
        context.drawImage(QRectF(spot.centre - QPointF(size.width(), size.height()) / 2, size), *symbol);
    }
    context.restore();
}

void CityPainter::carPicture(QPainter& context, const WorldCity::Mover& mover, QPointF at) const
{
    // A car looks the same all along its lane: drawn once for the painter's
    // scale into a picture of device pixels, then only placed, on whole
    // pixels, wherever it drives. Its shape's many small boxes and wheels
    // cost far more than one picture at every frame of the traffic.
    const QTransform device = context.deviceTransform();
    // For an even scaling the root of the determinant is the factor itself: doubling both axes
    // gives 4, hence 2.
    const double scale = std::sqrt(std::abs(device.determinant()));
    // An upright picture cannot stand in for a turned car, and a zero scale leaves no pixels to
    // draw, so here the car is painted directly.
    if (device.isRotating() || scale <= 0) {
        context.save();
        context.translate(city_painter::screen(at.x(), at.y()));
        car(context, mover);
        context.restore();
        return;
    }
    // What tells two pictures apart. A new property that changes how car paints must be added
    // here, or pictures made for another value would be reused.
    struct Key {
        double scale;
        qint64 tone;
        bool alongY;
        bool backwards;
        WorldCity::DayPhase phase;
        bool operator==(const Key&) const = default;
    };
    // The entries share one scale, because the list is emptied before a picture of another scale
    // goes in; checking the first entry is therefore enough.
    static QList<std::pair<Key, QImage>> made;
    const bool alongY = mover.axis == WorldCity::Axis::y;
    const Key key{scale, ((mover.tone % 6) + 6) % 6, alongY,
                  (alongY ? mover.to.y() - mover.from.y() : mover.to.x() - mover.from.x()) < 0, phase};
    // Pictures of another scale are of no more use: the camera has moved on.
    if (!made.isEmpty() && made.constFirst().first.scale != scale)
        made.clear();
    auto found = std::find_if(made.cbegin(), made.cend(), [&key](const auto& entry) { return entry.first == key; });
    if (found == made.cend()) {
        const QRectF local = carShape(mover);
        // The car's box in device pixels around its origin, rounded outwards with a margin for
        // soft edges. At scale 2 a shape from -13 to 13 becomes -26 to 26, then -27 to 27.
        const QRect pixels = QRectF(local.topLeft() * scale, local.size() * scale).toAlignedRect().adjusted(-1, -1, 1, 1);
        QImage picture(pixels.size(), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        // Shifting before scaling keeps the shift in device pixels and brings the box's corner to
        // the picture's 0, 0.
        p.translate(-pixels.topLeft());
        p.scale(scale, scale);
        car(p, mover);
        p.end();
        // The picture remembers where its corner lies relative to the car's origin; placing it
        // below depends on this.
        picture.setOffset(pixels.topLeft());
        made.append({key, picture});
        // Appending may move the list's storage, so the iterator is taken anew.
        found = made.cend() - 1;
    }
    const QImage& picture = found->second;
    const QPointF origin = device.map(city_painter::screen(at.x(), at.y()));
    context.save();
    context.resetTransform();
    // resetTransform() leaves the device's own ratio: place in its points.
    const qreal ratio = context.device() ? context.device()->devicePixelRatioF() : 1;
    const QPoint topLeft = origin.toPoint() + picture.offset();
    // Dividing by the ratio cancels the device's own scaling: at ratio 2, device pixel 301 is
    // given as 150.5 and lands on 301 again, so the picture is not stretched.
    context.drawImage(QRectF(QPointF(topLeft) / ratio, QSizeF(picture.size()) / ratio), picture);
    context.restore();
}

QRectF CityPainter::carShape(const WorldCity::Mover& car)
{
    // A car's shape depends only on its axis and heading: measured once each
    // by recording one.
    const bool alongY = car.axis == WorldCity::Axis::y;
    const bool backwards = (alongY ? car.to.y() - car.from.y() : car.to.x() - car.from.x()) < 0;
    static QHash<int, QRectF> shapes;
    // Gives 0 to 3, one number for each pair of axis and heading.
    const int key = (alongY ? 2 : 0) + (backwards ? 1 : 0);
    auto shape = shapes.constFind(key);
    if (shape == shapes.cend()) {
        QPicture picture;
        QPainter recorder(&picture);
        // The phase only changes the headlights' colour, so a day painter measures the same
        // outline. The car is recorded around the world's origin, the same place the pictures are
        // drawn from.
        CityPainter(WorldCity::DayPhase::day, ColorScheme::light).car(recorder, car);
        recorder.end();
        shape = shapes.insert(key, QRectF(picture.boundingRect()));
    }
    return *shape;
}

QRectF CityPainter::carBounds(const WorldCity::Mover& car, double time, bool still)
{
    const QPointF at = position(car, time, still);
    // The shape is measured around the origin and so has to be moved to the car's place; the
    // margin of 1 allows for soft edges and for placing on whole pixels.
    return carShape(car).translated(city_painter::screen(at.x(), at.y())).adjusted(-1, -1, 1, 1);
}

QRectF CityPainter::walkerBounds(const WorldCity::Mover& walker, double time, bool still, QSizeF figure)
{
    const city_painter::WalkerSpot spot = city_painter::walkerSpot(walker, time, still);
    // Must match the shadow that movers paints: centred one unit below the ground line, 10 wide
    // and 4.4 high, hence the 5 and the 2.2.
    const QRectF shadow(spot.at.x() - 5, spot.ground + 1 - 2.2, 10, 4.4);
    const QRectF picture(spot.centre - QPointF(figure.width(), figure.height()) / 2, figure);
    return shadow | picture;
}

// Paints around the world's origin, so a caller that wants the car elsewhere moves the painter
// first. Parts go down from the shadow and wheels up to the roof and lights, each over the earlier
// ones.
void CityPainter::car(QPainter& context, const WorldCity::Mover& m) const
{
    const bool alongY = m.axis == WorldCity::Axis::y;
    const double travel = alongY ? m.to.y() - m.from.y() : m.to.x() - m.from.x();
    // A mover whose ends coincide faces forward, in agreement with the picture's key, where only
    // negative travel counts as backwards.
    const double forward = travel < 0 ? -1 : 1;
    // A world offset along and across the car's axis.
    const auto offset = [alongY](double along, double across) {
        return alongY ? QPointF(across, along) : QPointF(along, across);
    };
    const auto at = [&](double along, double across, double z) {
        const QPointF o = offset(along, across);
        return city_painter::screen(o.x(), o.y(), z);
    };
    static const QColor colors[] = {QColor(0xC8, 0x55, 0x3D), QColor(0x3E, 0x7C, 0xB1), QColor(0xF2, 0xB8, 0x4B),
                                    QColor(0x5E, 0x8C, 0x61), QColor(0xE9, 0xE2, 0xDA), QColor(0x6C, 0x5B, 0x7B)};
    // Tone -1 gives colour 5. carPicture wraps the tone in the same way for its key, so a change
    // in the number of colours has to be made in both.
    const QColor body = colors[((m.tone % 6) + 6) % 6];
    context.save();
    context.setRenderHint(QPainter::Antialiasing);
    context.setPen(Qt::NoPen);
    city_painter::shadow(context, {0, 41.28}, 26, 12, 0.12);
    context.setBrush(QColor(0x2A, 0x25, 0x22));
    // The wheels come before the body, which then covers what it overlaps of them.
    for (const auto& [along, across] : {std::pair{0.42, 0.33}, {-0.42, 0.33}, {0.42, -0.33}, {-0.42, -0.33}})
        context.drawEllipse(at(along, across, city_painter::carFloor), 2.2, 1.6);
    // The first two values name the block's low corner, not its centre. Sizes pass through offset
    // like positions, so for a car along y the length becomes the extent in y.
    const auto block = [&](double along, double across, double length, double width, double z, double h,
                           const QColor& color) {
        const QPointF o = offset(along, across);
        const QPointF size = offset(length, width);
        painter.box(context, color, o.x(), o.y(), z, size.x(), size.y(), h);
    };
    // The blocks are stacked: -2.46 + 0.34 gives -2.12, where the second starts, and adding 0.3
    // gives -1.82, where the third starts. Changing a height means moving the blocks above it.
    block(-0.72, -0.39, 1.44, 0.78, city_painter::carFloor, 0.34, body);
    block(-0.47, -0.34, 0.78, 0.68, -2.12, 0.3, QColor(0xCF, 0xE0, 0xEA));
    block(-0.43, -0.31, 0.7, 0.62, -1.82, 0.05, body);
    for (const double across : {0.25, -0.25}) {
        context.setBrush(headlight(phase));
        // The sign moves the headlights to the leading end: with negative travel they sit at -0.72
        // and the red lights at 0.72.
        context.drawEllipse(at(0.72 * forward, across, -2.28), 1.2, 1.2);
        context.setBrush(QColor(0xD1, 0x45, 0x3B));
        context.drawEllipse(at(-0.72 * forward, across, -2.28), 1.0, 1.0);
    }
    context.restore();
}
