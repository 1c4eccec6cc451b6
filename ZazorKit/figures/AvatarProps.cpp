/*
 * Draws one prop over the figure: paint picks a drawing function by mode, and that function places
 * its shapes in figure units, where y grows downwards. Those that move ask the timing functions at
 * the end for an offset or opacity computed from the frame's time alone. Nothing is kept between
 * calls, so the same frame gives the same picture and frames can be drawn in any order.
 */
#include "ZazorKit/figures/AvatarProps.h"

#include "ZazorKit/figures/Avatar.h"
#include "ZazorKit/figures/ContinuousRoundedRect.h"
#include "ZazorKit/figures/Sketch.h"

#include <QtGui/QFont>
#include <QtGui/QPen>

#include <cmath>
#include <numbers>

namespace avatar_props {

using AvatarProps::Frame;

QPainterPath polygon(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    bool first = true;
    for (const QPointF& point : points) {
        if (first)
            path.moveTo(point);
        else
            path.lineTo(point);
        first = false;
    }
    path.closeSubpath();
    return path;
}

// The height from which laptop, car, pan, book and cup are placed; a kid's props sit 4 units
// lower.
double base(const Frame& frame)
{
    return frame.kid ? 128 : 124;
}

void laptop(const Sketch& sketch, const Frame& frame)
{
    const double v = base(frame);
    // Bright for the first half of each 1.6 seconds, dimmed for the second: t = 2.0 leaves 0.4 and
    // gives 1, t = 1.0 gives 0.55.
    const double blink = frame.still || std::fmod(frame.t, 1.6) < 0.8 ? 1 : 0.55;
    sketch.rect(29, v - 8, 42, 24, 3, frame.ink);
    sketch.rect(32, v - 5, 36, 17, 2, avatarHex(u"#8CC0F0"), blink);
    sketch.rect(24, v + 15, 52, 4, 2, frame.ink);
}

void barbell(const Sketch& sketch, const Frame& frame)
{
    const double lift = frame.still ? 0 : 10 * AvatarProps::ease(frame.t, 1.3);
    // Subtracting raises the bar: at t = 0.65, half the period, an adult's goes from 18 up to 8.
    const double y = (frame.kid ? 40 : 18) - lift;
    sketch.rect(18, y, 64, 5, 2.5, frame.ink);
    sketch.rect(12, y - 7, 9, 19, 3, frame.ink);
    sketch.rect(79, y - 7, 9, 19, 3, frame.ink);
}

void blanket(const Sketch& sketch, const Frame& frame)
{
    const double a = frame.kid ? 112 : 106;
    const double r = frame.kid ? 100 : 92;
    const QColor blue = avatarHex(u"#627DDE");
    QPainterPath edge({14, a});
    // The top hem is kept as an open path and copied before the sides are added, so the stroke
    // below follows the hem only. Its middle lies halfway between a and r, at 99 for an adult.
    edge.quadTo({50, r}, {86, a});
    QPainterPath cover = edge;
    cover.lineTo(88, 146);
    cover.lineTo(12, 146);
    cover.closeSubpath();
    sketch.fill(cover, blue);
    sketch.stroke(edge, Sketch::pen(avatarHex(u"#8A9BE8"), 4, Qt::FlatCap, Qt::MiterJoin));
    struct Letter {
        double x, y, size, phase;
    };
    const Letter letters[] = {{72, frame.kid ? 60.0 : 36.0, 12, 0}, {80, frame.kid ? 50.0 : 26.0, 9, 0.9}};
    for (const Letter& z : letters) {
        const AvatarProps::Drift drift = AvatarProps::letter(frame, z.phase);
        QFont font;
        font.setPixelSize(int(z.size));
        font.setBold(true);
        sketch.text(QStringLiteral("z"), {z.x + 8 * drift.b, z.y - 18 * drift.b}, font, blue, drift.opacity);
    }
}

void car(const Sketch& sketch, const Frame& frame)
{
    const double bob = frame.still ? 0 : 1.5 * AvatarProps::ease(frame.t, 1.2);
    const Sketch at = sketch.translated(14, base(frame) - 4 - bob);
    at.rect(0, 6, 72, 18, 8, avatarHex(u"#B04E2A"));
    QPainterPath roof({14, 6});
    roof.quadTo({20, -8}, {36, -8});
    roof.quadTo({52, -8}, {58, 6});
    roof.closeSubpath();
    at.fill(roof, avatarHex(u"#C45F38"));
    QPainterPath window({22, 4});
    window.quadTo({26, -4}, {36, -4});
    window.quadTo({46, -4}, {50, 4});
    window.closeSubpath();
    at.fill(window, avatarHex(u"#CFE6EE"));
    at.circle(16, 25, 6, frame.ink);
    at.circle(56, 25, 6, frame.ink);
}

// Strokes one S-shaped wisp per x, bending right and then left, from g - low up to g - (2 * high -
// low). With low 4, high 10 and g = 0 that is from -4 to -16. All wisps share one path and so one
// opacity.
void wisps(const Sketch& sketch, const Frame& frame, std::initializer_list<double> xs, double low, double high)
{
    const AvatarProps::Steam rise = AvatarProps::steam(frame);
    const double g = rise.g;
    QPainterPath path;
    for (double x : xs) {
        path.moveTo(x, g - low);
        path.quadTo({x + 3, g - (low + high) / 2}, {x, g - high});
        path.quadTo({x - 3, g - high - (high - low) / 2}, {x, g - high - (high - low)});
    }
    sketch.stroke(path, Sketch::pen(avatarHex(u"#C2B5A9"), 2, Qt::FlatCap, Qt::MiterJoin, rise.opacity));
}

void pan(const Sketch& sketch, const Frame& frame)
{
    const Sketch at = sketch.translated(66, base(frame) - 6);
    at.ellipse(8, 6, 14, 5, frame.ink);
    at.rect(20, 4, 16, 4, 2, avatarHex(u"#A07A56"));
    at.ellipse(8, 4, 10, 3, frame.honey);
    wisps(at, frame, {2, 9}, 4, 10);
}

void broom(const Sketch& sketch, const Frame& frame)
{
    // The handle's top centre is the local origin, so the broom swings about its upper end.
    const Sketch at = sketch.translated(78, frame.kid ? 80 : 62).rotated(AvatarProps::swing(frame));
    at.rect(-1.5, 0, 3, 70, 0, avatarHex(u"#A07A56"));
    at.fill(polygon({{-10, 68}, {10, 68}, {14, 84}, {-14, 84}}), frame.honey);
}

void book(const Sketch& sketch, const Frame& frame)
{
    const Sketch at = sketch.translated(34, base(frame) - 6);
    at.fill(polygon({{0, 4}, {16, 0}, {32, 4}, {32, 22}, {16, 18}, {0, 22}}), avatarHex(u"#1F5B4B"));
    QPainterPath pages = polygon({{3, 5}, {16, 2}, {16, 17}, {3, 20}});
    pages.addPath(polygon({{29, 5}, {16, 2}, {16, 17}, {29, 20}}));
    at.fill(pages, avatarHex(u"#FBF7F1"));
}

void cup(const Sketch& sketch, const Frame& frame)
{
    const Sketch at = sketch.translated(66, base(frame) - 2);
    const QColor clay = avatarHex(u"#B04E2A");
    at.rect(0, 0, 16, 16, 4, avatarHex(u"#FBF7F1"));
    // Radius 4 reaches about 6.1 along an edge, within half of 16, so the outline gets continuous
    // corners and not circular arcs.
    at.stroke(ContinuousRoundedRect::path(QRectF(0, 0, 16, 16), 4), Sketch::pen(clay, 2, Qt::FlatCap, Qt::MiterJoin));
    QPainterPath handle({16, 4});
    handle.quadTo({22, 4}, {22, 9});
    handle.quadTo({22, 14}, {16, 14});
    at.stroke(handle, Sketch::pen(clay, 2, Qt::FlatCap, Qt::MiterJoin));
    wisps(at, frame, {4, 10}, 3, 8);
}

}  // namespace avatar_props

namespace AvatarProps {

// A cosine, so motion slows to a stop at both ends. The period must not be zero.
double ease(double t, double period)
{
    return (1 - std::cos(2 * std::numbers::pi * t / period)) / 2;
}

// Rounding down keeps the result from going negative: -0.25 gives 0.75. The second z letter needs
// this while t is less than its phase.
double frac(double x)
{
    return x - std::floor(x);
}

double tri(double f)
{
    return 2 * std::min(f, 1 - f);
}

Drift letter(const Frame& frame, double phase)
{
    if (frame.still)
        return {0, 0.8};
    // The letter fades in until b = 0.4 and out until b = 1. Both branches give 1 where they meet,
    // and opacity is 0 at the wrap, which hides the jump back to the start. At t = 1.3 with phase
    // 0, b is 0.5 and opacity about 0.83.
    const double b = frac((frame.t - phase) / 2.6);
    return {b, b < 0.4 ? b / 0.4 : (1 - b) / 0.6};
}

Steam steam(const Frame& frame)
{
    if (frame.still)
        return {0, 0.8};
    const double f = frac(frame.t / 2.2);
    // g runs from 4 to -10 in 2.2 seconds; opacity peaks at 0.8 halfway, where g is -3, and is 0
    // when the rise restarts.
    return {4 - 14 * f, 0.8 * tri(f)};
}

double swing(const Frame& frame)
{
    // Between -10 and 10 degrees; the still pose is the upright middle, whereas t = 0 in motion
    // starts at -10.
    return frame.still ? 0 : 20 * ease(frame.t, 1.4) - 10;
}

void paint(const Sketch& sketch, PresenceMode mode, const Frame& frame)
{
    using namespace avatar_props;
    // Without a default case, a mode that has no case here draws nothing.
    switch (mode) {
    case PresenceMode::none:
        break;
    case PresenceMode::work:
        laptop(sketch, frame);
        break;
    case PresenceMode::gym:
        barbell(sketch, frame);
        break;
    case PresenceMode::sleep:
        blanket(sketch, frame);
        break;
    case PresenceMode::commute:
        car(sketch, frame);
        break;
    case PresenceMode::cooking:
        pan(sketch, frame);
        break;
    case PresenceMode::cleaning:
        broom(sketch, frame);
        break;
    case PresenceMode::study:
        book(sketch, frame);
        break;
    case PresenceMode::rest:
        cup(sketch, frame);
        break;
    }
}

}  // namespace AvatarProps
