/*
 * Draws one avatar in a fixed design space and scales it to the size asked for. The constructor
 * normalises the traits, and the drawing code relies on that; paint() then sets the transform,
 * draws a human, an animal or a bean, and puts the prop on top. Humans and animals share the
 * torso, face and accessory code and take their measures from sizes(), while the bean has its own
 * measures and one face for all moods. Later shapes cover earlier ones, so the order of the
 * drawing calls is the stacking order.
 */
#include "ZazorKit/figures/AvatarFigure.h"

#include "ZazorKit/figures/Avatar.h"
#include "ZazorKit/figures/AvatarProps.h"
#include "ZazorKit/figures/Sketch.h"

#include <QtGui/QPainter>
#include <QtGui/QPen>

#include <algorithm>
#include <cmath>
#include <numbers>

// The measures of a figure, by age; elders use the adult ones.
struct AvatarFigure::Sizes {
    bool kid;
    double r;         // head radius
    double hc;        // head centre y
    // Y grows downwards. The head top is the centre less the radius: 54 - 25 = 29 for adults, 76 -
    // 21 = 55 for kids.
    double ht;        // head top y
    double shadow;    // half-width of the ground shadow
    double tw;        // half-width of the torso
    double ty;        // shoulder line
    double hr;        // hand radius
    // The upper edge of the hands; their centre is `hr` lower, at 111 + 5 = 116 for adults.
    double handTop;
    // This is 0.38 of the head radius: 9.5 for 25 and 7.98 for 21. A change of radius should carry
    // it along.
    double eo;        // eye offset from the centre line
};

namespace avatar_figure {

// Plain x values in the parts below are placed around it too: 47 and 53 lie 3 to either side.
constexpr double mid = 50;  // the figure's centre line

QPainterPath triangle(QPointF a, QPointF b, QPointF c)
{
    QPainterPath path(a);
    path.lineTo(b);
    path.lineTo(c);
    path.closeSubpath();
    return path;
}

QPainterPath line(QPointF from, QPointF to)
{
    QPainterPath path(from);
    path.lineTo(to);
    return path;
}

// Goes from the left side over the crown to the right side, then back along the hairline. For an
// adult it starts at (25, 53), peaks at (50, 25), 4 above the head, and returns through (53, 36),
// which sets the parting slightly right of centre.
QPainterPath shortCap(double r, double hc, double ht)
{
    const double sy = hc - 1;
    QPainterPath path({mid - r, sy});
    path.quadTo({mid - r, ht - 4}, {mid, ht - 4});
    path.quadTo({mid + r, ht - 4}, {mid + r, sy});
    path.quadTo({mid + r - 5, ht + 9}, {53, ht + 7});
    path.quadTo({mid - r + 6, ht + 8}, {mid - r, sy});
    path.closeSubpath();
    return path;
}

}  // namespace avatar_figure

using namespace avatar_figure;

// After normalising, the skin is from the style's palette, humans and beans have hair and a hair
// colour, and animals name their animal.
AvatarFigure::AvatarFigure(const AvatarTraits& avatar, std::optional<Mood> mood, std::optional<PresenceMode> mode)
    : avatar_(Avatar::normalized(avatar)),
      mood_(mood),
      mode_(mode),
      ink_(avatarHex(u"#2B211B")),
      honey_(avatarHex(u"#F2B84B")),
      blush_(avatarHex(u"#E88A7A"))
{
}

bool AvatarFigure::hasProp() const
{
    return mode_ && *mode_ != PresenceMode::none;
}

QColor AvatarFigure::shaded(const QColor& color, double factor)
{
    const auto scale = [factor](float component) { return std::min(1.0, double(component) * factor); };
    return QColor::fromRgbF(float(scale(color.redF())), float(scale(color.greenF())), float(scale(color.blueF())),
                            color.alphaF());
}

AvatarFigure::Sizes AvatarFigure::sizes() const
{
    // The values go in by position, in the order Sizes declares them. A kid is shorter from the
    // top only: its head starts at 55 instead of 29, while shadow and torso end at the same height
    // for both.
    if (avatar_.age == AvatarAge::kid)
        return {true, 21, 76, 55, 17, 19, 94, 4, 120, 7.98};
    return {false, 25, 54, 29, 24, 26, 78, 5, 111, 9.5};
}

// Elders are drawn grey whatever colour the traits hold. The fallback has no effect on humans and
// beans, whose hair colour normalising has filled in.
QColor AvatarFigure::hairColor() const
{
    if (avatar_.age == AvatarAge::elder)
        return avatarHex(u"#C9C2BA");
    return avatarHex(avatar_.hairColor.value_or(QStringLiteral("#2B211B")));
}

void AvatarFigure::paint(QPainter& painter, const QSizeF& size, double t, bool still) const
{
    // The smaller ratio serves both axes, which keeps the proportions, and the room left over is
    // split evenly. Were the design 100 by 200 and the target 300 by 400, the scale would be 2,
    // the figure 200 wide, with 50 free on either side.
    const double s = std::min(size.width() / designSize.width(), size.height() / designSize.height());
    painter.save();
    painter.translate((size.width() - designSize.width() * s) / 2, (size.height() - designSize.height() * s) / 2);
    painter.scale(s, s);
    // Comes after the scaling, so the 10 is in design units. It leaves room for parts that reach
    // past the origin: an adult bunny's ears start at y = 29 - 31 = -2.
    painter.translate(10, 10);
    const Sketch sketch(painter);
    switch (avatar_.style) {
    case AvatarStyle::human:
        drawHuman(sketch);
        break;
    case AvatarStyle::animal:
        drawAnimal(sketch);
        break;
    case AvatarStyle::bean:
        drawBean(sketch);
        break;
    }
    // hasProp() also guards the dereference of `mode_`. Time and stillness go to the prop alone;
    // the figure itself looks the same at any `t`.
    if (hasProp())
        AvatarProps::paint(sketch, *mode_, {t, still, avatar_.age == AvatarAge::kid, ink_, honey_});
    painter.restore();
}

// Back hair comes before torso and head so that it hangs behind both, and the ears come before the
// head, which covers their inner part.
void AvatarFigure::drawHuman(const Sketch& sketch) const
{
    const Sizes z = sizes();
    const QColor skin = avatarHex(avatar_.skin);
    sketch.oval(mid - z.shadow, 142, 2 * z.shadow, 8, Qt::black, 0.12);
    drawBackHair(sketch);
    drawTorsoAndHands(sketch, skin);
    drawEars(sketch);
    sketch.circle(mid, z.hc, z.r, skin);
    // A cap takes the place of the front hair, but long hair and a ponytail still show behind the
    // head. The second condition is what lets drawFrontHair() dereference the hair.
    if (avatar_.accessory != AvatarAccessory::cap && avatar_.hair)
        drawFrontHair(sketch);
    drawFace(sketch, z.hc + 2, z.hc + 9, true);
    drawAccessory(sketch, z.hc);
}

// Used for humans and animals; `hands` is the skin or the fur colour. The torso is a dome, for an
// adult from (24, 144) up to (50, 75) and down to (76, 144).
void AvatarFigure::drawTorsoAndHands(const Sketch& sketch, const QColor& hands) const
{
    const Sizes z = sizes();
    const QColor top = avatarHex(avatar_.top);
    QPainterPath torso({mid - z.tw, 144});
    torso.quadTo({mid - z.tw - 3, z.ty}, {mid, z.ty - 3});
    torso.quadTo({mid + z.tw + 3, z.ty}, {mid + z.tw, 144});
    torso.closeSubpath();
    sketch.fill(torso, top);
    if (avatar_.style == AvatarStyle::human) {
        const double c = 0.45 * z.tw;
        QPainterPath collar({mid - c, z.ty});
        collar.quadTo({mid, z.ty + 7}, {mid + c, z.ty});
        collar.closeSubpath();
        sketch.fill(collar, shaded(top, 0.82));
    }
    // The hands go over the torso, 3 inside its lower corners: x = 27 and 73 for an adult.
    sketch.circle(mid - z.tw + 3, z.handTop + z.hr, z.hr, hands);
    sketch.circle(mid + z.tw - 3, z.handTop + z.hr, z.hr, hands);
}

void AvatarFigure::drawEars(const Sketch& sketch) const
{
    const Sizes z = sizes();
    const QColor ear = shaded(avatarHex(avatar_.skin), 0.93);
    sketch.circle(mid - z.r + 1, z.hc + 3, 4, ear);
    sketch.circle(mid + z.r - 1, z.hc + 3, 4, ear);
}

// Draws something only for long hair and a ponytail; the other cuts have no part behind the head.
void AvatarFigure::drawBackHair(const Sketch& sketch) const
{
    const Sizes z = sizes();
    if (avatar_.hair == AvatarHair::_long) {
        QPainterPath hair({mid - z.r - 2, z.hc - 2});
        hair.quadTo({mid - z.r - 5, z.hc + 36}, {40, z.hc + 38});
        hair.lineTo(60, z.hc + 38);
        hair.quadTo({mid + z.r + 5, z.hc + 36}, {mid + z.r + 2, z.hc - 2});
        hair.closeSubpath();
        sketch.fill(hair, hairColor());
    } else if (avatar_.hair == AvatarHair::ponytail) {
        // The right edge of the head: 50 + 21 = 71 or 50 + 25 = 75.
        const double p = z.kid ? 71 : 75;
        QPainterPath tail({p - 6, z.hc - 10});
        tail.quadTo({p + 16, z.hc - 4}, {p + 6, z.hc + 26});
        tail.quadTo({p + 2, z.hc + 6}, {p - 8, z.hc});
        tail.closeSubpath();
        sketch.fill(tail, hairColor());
    }
}

// The hair must be set; drawHuman() checks it. Short, long and ponytail share one cap and differ
// only in what drawBackHair() adds.
void AvatarFigure::drawFrontHair(const Sketch& sketch) const
{
    const Sizes z = sizes();
    const QColor hair = hairColor();
    switch (*avatar_.hair) {
    case AvatarHair::_short:
    case AvatarHair::_long:
    case AvatarHair::ponytail:
        sketch.fill(shortCap(z.r, z.hc, z.ht), hair);
        break;
    case AvatarHair::bun: {
        // `u` is the top of the bun. For an adult the circle spans y 13.5 to 32.5, and the cap,
        // which starts at 25, is drawn afterwards to cover its lower part.
        const double n = z.kid ? 7.98 : 9.5;
        const double u = z.kid ? 41.02 : 13.5;
        sketch.circle(mid, u + n, n, hair);
        sketch.fill(shortCap(z.r, z.hc, z.ht), hair);
        break;
    }
    case AvatarHair::bob: {
        // The lower edge of the bob, 13 below the head centre at both ages.
        const double bb = z.kid ? 89 : 67;
        QPainterPath bob({mid - z.r - 3, bb});
        bob.quadTo({mid - z.r - 5, z.ht - 5}, {mid, z.ht - 5});
        bob.quadTo({mid + z.r + 5, z.ht - 5}, {mid + z.r + 3, bb});
        bob.lineTo(mid + z.r - 4, bb);
        bob.quadTo({mid + z.r - 3, z.ht + 10}, {48, z.ht + 8});
        bob.quadTo({mid - z.r + 3, z.ht + 10}, {mid - z.r + 4, bb});
        bob.closeSubpath();
        sketch.fill(bob, hair);
        break;
    }
    case AvatarHair::curly:
        // Seven curls, from 190 to 346 degrees. As y grows downwards, the sine is negative in this
        // range and the curls run over the top of the head.
        for (int degrees = 190; degrees <= 350; degrees += 26) {
            const double theta = degrees * std::numbers::pi / 180;
            sketch.circle(mid + 0.95 * z.r * std::cos(theta), z.hc + 0.95 * z.r * std::sin(theta), 0.34 * z.r, hair);
        }
        break;
    case AvatarHair::bald: {
        // Bald still leaves a tuft at each side, starting 10 above the head centre.
        const double ty2 = z.kid ? 66 : 44;
        sketch.oval(mid - z.r - 1, ty2, 8, 12, hair);
        sketch.oval(mid + z.r - 7, ty2, 8, 12, hair);
        break;
    }
    }
}

// `ey` and `my` are the heights of the eyes and the mouth. Without a mood the face is that of
// Mood::none.
void AvatarFigure::drawFace(const Sketch& sketch, double ey, double my, bool blush) const
{
    const Sizes z = sizes();
    const double eyes[] = {mid - z.eo, mid + z.eo};
    const Mood mood = mood_.value_or(Mood::none);
    const auto openEyes = [&](double radius, double dy) {
        for (double x : eyes)
            sketch.circle(x, ey + dy, radius, ink_);
    };
    const auto highlights = [&] {
        for (double x : eyes)
            sketch.circle(x + 0.8, ey - 0.8, 0.8, Qt::white);
    };
    // `from` and `via` are offsets from the eye line. A `via` smaller than `from` arches the eye
    // upwards, as for ok; a larger one makes it sag like a closed lid, as for dnd.
    const auto arcs = [&](double from, double via, double width) {
        QPainterPath path;
        for (double x : eyes) {
            path.moveTo(x - 3, ey + from);
            path.quadTo({x, ey + via}, {x + 3, ey + from});
        }
        sketch.stroke(path, Sketch::pen(ink_, width, Qt::RoundCap, Qt::MiterJoin));
    };
    // A `via` below the line at `y` gives a smile and one above it a frown. The curve goes half
    // way to it: my + 3.5 dips the mouth by 1.75.
    const auto mouth = [&](double y, double via, double half, double width) {
        QPainterPath path({mid - half, y});
        path.quadTo({mid, via}, {mid + half, y});
        sketch.stroke(path, Sketch::pen(ink_, width, Qt::RoundCap, Qt::MiterJoin));
    };
    const auto flatMouth = [&](double width) { sketch.stroke(line({47, my}, {53, my}), Sketch::pen(ink_, width, Qt::RoundCap, Qt::MiterJoin)); };

    switch (mood) {
    case Mood::none:
        openEyes(2.5, 0);
        highlights();
        mouth(my, my + 3.5, 4, 1.7);
        break;
    case Mood::good: {
        openEyes(2.6, 0);
        highlights();
        QPainterPath smile({45, my - 1});
        smile.quadTo({mid, my + 6}, {55, my - 1});
        smile.closeSubpath();
        sketch.fill(smile, ink_);
        break;
    }
    case Mood::ok:
        arcs(1, -1.5, 1.8);
        mouth(my, my + 2, 3, 1.6);
        break;
    case Mood::tired: {
        QPainterPath lids;
        for (double x : eyes) {
            lids.moveTo(x - 3, ey);
            lids.lineTo(x + 3, ey);
        }
        sketch.stroke(lids, Sketch::pen(ink_, 2, Qt::RoundCap, Qt::MiterJoin));
        QPainterPath bags;
        for (double x : eyes) {
            bags.moveTo(x - 3, ey + 3);
            bags.quadTo({x, ey + 4.5}, {x + 3, ey + 3});
        }
        sketch.stroke(bags, Sketch::pen(avatarHex(u"#8C9ACB"), 1.2, Qt::FlatCap, Qt::MiterJoin));
        flatMouth(1.7);
        break;
    }
    case Mood::low: {
        openEyes(2.3, 1);
        // The inner ends of the brows are 2 higher than the outer ones, which gives the worried
        // look. The eyes sit 1 lower and have no highlights, and there is a tear at the right eye
        // alone.
        QPainterPath brows = line({mid - z.eo - 4, ey - 5}, {mid - z.eo + 2, ey - 7});
        brows.moveTo(mid + z.eo + 4, ey - 5);
        brows.lineTo(mid + z.eo - 2, ey - 7);
        sketch.stroke(brows, Sketch::pen(ink_, 1.4, Qt::RoundCap, Qt::MiterJoin));
        mouth(my + 3, my - 1, 4, 1.7);
        QPainterPath tear({mid + z.eo + 2, ey + 4});
        tear.quadTo({mid + z.eo, ey + 8}, {mid + z.eo + 2, ey + 10});
        tear.quadTo({mid + z.eo + 4, ey + 8}, {mid + z.eo + 2, ey + 4});
        sketch.fill(tear, avatarHex(u"#8CC0F0"));
        break;
    }
    case Mood::dnd:
        arcs(0, 2.5, 1.8);
        flatMouth(1.6);
        break;
    }
    if (blush) {
        // The top of the cheeks, 4.8 below the head centre, set by age and not by `ey`. The cheeks
        // mirror each other: each begins 0.6 outside its eye's centre and ends at 7.4.
        const double bh = z.kid ? 80.8 : 58.8;
        const double opacity = mood == Mood::good ? 0.6 : 0.45;
        sketch.oval(mid - z.eo - 7.4, bh, 6.8, 4.4, blush_, opacity);
        sketch.oval(mid + z.eo + 0.6, bh, 6.8, 4.4, blush_, opacity);
    }
}

// `ay` is chosen so that the glasses, at ay + 2, meet the eyes: humans pass the head centre and
// have eyes 2 below it; animals pass 4 above it and have eyes 2 above it.
void AvatarFigure::drawAccessory(const Sketch& sketch, double ay) const
{
    const Sizes z = sizes();
    switch (avatar_.accessory) {
    case AvatarAccessory::none:
        break;
    case AvatarAccessory::glasses: {
        QPainterPath lenses;
        lenses.addEllipse(QPointF(mid - z.eo, ay + 2), 5.5, 5.5);
        lenses.addEllipse(QPointF(mid + z.eo, ay + 2), 5.5, 5.5);
        // The bridge joins the inner edges of the lenses, x = 46 to 54 for an adult.
        lenses.moveTo(mid - z.eo + 5.5, ay + 2);
        lenses.lineTo(mid + z.eo - 5.5, ay + 2);
        sketch.stroke(lenses, Sketch::pen(ink_, 1.5, Qt::FlatCap, Qt::MiterJoin));
        break;
    }
    case AvatarAccessory::cap: {
        // Animals with a cap are drawn without one.
        if (avatar_.style != AvatarStyle::human)
            break;
        const QColor top = avatarHex(avatar_.top);
        QPainterPath crown({mid - z.r + 1, ay - 6});
        crown.quadTo({mid - z.r + 2, ay - z.r - 6}, {mid, ay - z.r - 6});
        crown.quadTo({mid + z.r - 2, ay - z.r - 6}, {mid + z.r - 1, ay - 6});
        crown.closeSubpath();
        sketch.fill(crown, shaded(top, 0.85));
        QPainterPath brim({46, ay - 7});
        brim.quadTo({mid + z.r + 10, ay - 10}, {mid + z.r + 14, ay - 4});
        brim.quadTo({mid + z.r, ay - 3}, {46, ay - 4});
        brim.closeSubpath();
        sketch.fill(brim, shaded(top, 0.7));
        break;
    }
    case AvatarAccessory::bow: {
        // The bow sits at the upper right of the head: (63.75, 34) for a human adult.
        const double bx = mid + 0.55 * z.r;
        const double by = ay - 0.8 * z.r;
        QPainterPath wings = triangle({bx, by}, {bx - 8, by - 5}, {bx - 8, by + 5});
        wings.addPath(triangle({bx, by}, {bx + 8, by - 5}, {bx + 8, by + 5}));
        sketch.fill(wings, honey_);
        sketch.circle(bx, by, 2.4, shaded(avatarHex(u"#F2B84B"), 0.85));
        break;
    }
    }
}

// Ears are drawn before the head so that it covers their base; muzzle, nose and whiskers follow,
// and the face goes on last but for the accessory.
void AvatarFigure::drawAnimal(const Sketch& sketch) const
{
    const Sizes z = sizes();
    const QColor fur = avatarHex(avatar_.skin);
    const AvatarAnimal animal = avatar_.animal.value_or(AvatarAnimal::fox);
    sketch.oval(mid - z.shadow, 142, 2 * z.shadow, 8, Qt::black, 0.12);
    drawTorsoAndHands(sketch, fur);

    switch (animal) {
    case AvatarAnimal::fox:
    case AvatarAnimal::cat: {
        QPainterPath outer = triangle({mid - z.r + 2, z.hc - 8}, {mid - z.r + 6, z.ht - 14}, {44, z.ht + 2});
        outer.addPath(triangle({mid + z.r - 2, z.hc - 8}, {mid + z.r - 6, z.ht - 14}, {56, z.ht + 2}));
        sketch.fill(outer, fur);
        QPainterPath inner = triangle({mid - z.r + 6, z.hc - 12}, {mid - z.r + 7, z.ht - 6}, {41, z.ht + 3});
        inner.addPath(triangle({mid + z.r - 6, z.hc - 12}, {mid + z.r - 7, z.ht - 6}, {59, z.ht + 3}));
        sketch.fill(inner, animal == AvatarAnimal::fox ? ink_ : avatarHex(u"#E7A9A0"), 0.55);
        break;
    }
    case AvatarAnimal::bear: {
        // The centre of the ears, 4 below the head top.
        const double be = z.kid ? 59 : 33;
        for (double x : {mid - z.r + 4, mid + z.r - 4})
            sketch.circle(x, be, 8, fur);
        for (double x : {mid - z.r + 4, mid + z.r - 4})
            sketch.circle(x, be, 4, shaded(fur, 0.75));
        break;
    }
    case AvatarAnimal::bunny:
        sketch.oval(36, z.ht - 31, 12, 34, fur);
        sketch.oval(52, z.ht - 31, 12, 34, fur);
        sketch.oval(39, z.ht - 25, 6, 24, avatarHex(u"#EDB3B0"));
        sketch.oval(55, z.ht - 25, 6, 24, avatarHex(u"#EDB3B0"));
        break;
    }

    sketch.circle(mid, z.hc, z.r, fur);
    const QColor muzzle = animal == AvatarAnimal::fox ? avatarHex(u"#FBF7F1") : shaded(fur, 1.12);
    // Scales with the head and is centred 9 below its centre: 27.5 by 20 for an adult.
    sketch.oval(mid - 0.55 * z.r, z.hc + 9 - 0.4 * z.r, 1.1 * z.r, 0.8 * z.r, muzzle);
    sketch.oval(47, z.hc + 2.8, 6, 4.4, ink_);
    if (animal == AvatarAnimal::cat) {
        QPainterPath whiskers = line({44, z.hc + 7}, {34, z.hc + 7});
        whiskers.addPath(line({56, z.hc + 7}, {66, z.hc + 7}));
        whiskers.addPath(line({44, z.hc + 10}, {35, z.hc + 10}));
        whiskers.addPath(line({56, z.hc + 10}, {65, z.hc + 10}));
        sketch.stroke(whiskers, Sketch::pen(ink_, 0.8, Qt::FlatCap, Qt::MiterJoin, 0.5));
    }
    // Eyes and mouth are further apart than on a human, to fit the nose between them: for an
    // adult, eyes at 52, nose from 56.8 to 61.2, mouth at 64. Animals do not blush.
    drawFace(sketch, z.hc - 2, z.hc + 10, false);
    drawAccessory(sketch, z.hc - 4);
}

void AvatarFigure::drawBean(const Sketch& sketch) const
{
    const bool kid = avatar_.age == AvatarAge::kid;
    const double c = kid ? 20 : 26;
    const double bt = kid ? 66 : 36;
    const double panel = kid ? 30 : 36;
    const double ey = kid ? 91 : 64;
    sketch.oval(mid - c - 2, 142, 2 * c + 4, 8, Qt::black, 0.12);
    // The radius is half the width, so the top is a full half circle. The panel is inset by 6 at
    // the sides with a radius 6 smaller, which follows that curve.
    sketch.rect(mid - c, bt, 2 * c, 144 - bt, c, avatarHex(avatar_.top));
    sketch.rect(mid - c + 6, bt + 10, 2 * c - 12, panel, c - 6, avatarHex(avatar_.skin));
    sketch.circle(mid - 0.34 * c, ey, 2.4, ink_);
    sketch.circle(mid + 0.34 * c, ey, 2.4, ink_);
    QPainterPath mouth({46, ey + 7});
    mouth.quadTo({mid, ey + 10}, {54, ey + 7});
    sketch.stroke(mouth, Sketch::pen(ink_, 1.6, Qt::RoundCap, Qt::MiterJoin));
    // Any hair but bald gives the same sprout; only its colour differs.
    if (avatar_.hair != AvatarHair::bald) {
        QPainterPath sprout({44, bt + 2});
        sprout.quadTo({48, bt - 10}, {52, bt + 1});
        sprout.quadTo({55, bt - 8}, {58, bt + 3});
        sketch.stroke(sprout, Sketch::pen(hairColor(), 4, Qt::RoundCap, Qt::MiterJoin));
    }
    // The bean draws its own bow and glasses, the lenses centred on its eyes. A cap leaves it
    // bare.
    if (avatar_.accessory == AvatarAccessory::bow) {
        const double right = mid + c;
        QPainterPath wings = triangle({right - 6, bt + 4}, {right - 13, bt - 1}, {right - 13, bt + 9});
        wings.addPath(triangle({right - 6, bt + 4}, {right + 1, bt - 1}, {right + 1, bt + 9}));
        sketch.fill(wings, honey_);
    } else if (avatar_.accessory == AvatarAccessory::glasses) {
        QPainterPath rims;
        rims.addEllipse(QPointF(mid - 0.34 * c, ey), 5, 5);
        rims.addEllipse(QPointF(mid + 0.34 * c, ey), 5, 5);
        sketch.stroke(rims, Sketch::pen(ink_, 1.4, Qt::FlatCap, Qt::MiterJoin));
    }
}
