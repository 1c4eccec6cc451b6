// The drawings of the larger pets: reptiles, horses and farm animals.

#include "ZazorKit/figures/Avatar.h"
#include "ZazorKit/figures/PetDrawing.h"

// Here the build selects a whole drawing, not just sizes, and any build other than the two named
// gives the lizard. The lizard alone uses pattern(); turtle and snake carry marks of their own.
void PetDrawing::reptile() const
{
    if (pet_.build == QLatin1String("turtle"))
        turtle();
    else if (pet_.build == QLatin1String("snake"))
        snake();
    else
        lizard();
}

void PetDrawing::turtle() const
{
    // The lower shell is a full ellipse whose upper half the dome then covers down to y 56.
    sketch_.ellipse(48, 56, 30, 17, coat(0.9));
    // The arc spans 60 units with a radius of 30, so it is exactly half an ellipse; sweep flag 1
    // takes it over the top, up to y 36.
    sketch_.fill(u"M18 56 a30 20 0 0 1 60 0 Z", coat());
    sketch_.stroke(u"M30 50 h36 M48 38 v18", coat(0.75), 2.4, 1, false);
    sketch_.circle(84, 50, 9, coat(1.12));
    eyes(82, 90, 49);
    for (double x : {28, 66})
        sketch_.ellipse(x, 70, 7, 4, coat(1.05));
}

void PetDrawing::snake() const
{
    // The body is one thick line. Its relative curves add up to (88, 44), just under the head's
    // centre at (88, 42), so a change to any curve also moves the neck.
    sketch_.stroke(u"M14 68 q16 -10 30 -2 q16 9 30 -4 q10 -9 14 -18", coat(), 13, 1, true);
    // Repeats the first two curves of the body and stops at (74, 62), before the neck rises. The
    // dashes are 5 units long and 7 apart; both curves have to match the body's for the marks to
    // stay on it.
    sketch_.stroke(u"M14 68 q16 -10 30 -2 q16 9 30 -4", coat(0.82), 4, 1, false, {5, 7});
    sketch_.circle(88, 42, 9, coat());
    eyes(86, 94, 40);
    sketch_.stroke(u"M96 46 l8 3 l-8 1", avatarHex(u"#CF5A55"), 1.6, 1, false);
}

void PetDrawing::lizard() const
{
    sketch_.stroke(u"M22 60 q-14 2 -16 -12", coat(), 7, 1, true);
    sketch_.ellipse(48, 56, 26, 12, coat());
    pattern(48, 56, 26, 12);
    // Each spike is an open run of three points, which filling closes with a straight base.
    sketch_.fill(u"M30 46 l4 -4 l4 4 M42 45 l4 -5 l4 5 M54 45 l4 -4 l4 4 M66 46 l4 -4 l4 4", coat(0.78));
    sketch_.circle(76, 48, 11, coat());
    eyes(73, 83, 46);
    for (double x : {32, 46, 60, 68})
        sketch_.ellipse(x, 69, 6, 3.4, coat(0.9));
}

void PetDrawing::horse() const
{
    const QString& build = pet_.build;
    const bool pony = build == QLatin1String("pony");
    const bool heavy = build == QLatin1String("heavy");
    // Body, legs, neck, head and accessory take their heights from this value, so a pony's 50
    // lowers them all by 4.
    const double cy = pony ? 50 : 46;
    const double rx = heavy ? 26 : 24;
    const double ry = heavy ? 15 : 13;
    // With the body's height and radius this puts the longer feet near one ground line: y 78 for a
    // pony, 79 for a heavy horse and 80 for the others.
    const double length = pony ? 16 : heavy ? 19 : 22;
    const double legWidth = heavy ? 7 : 5;
    const QColor dark = coat(0.66);

    // The root lies 3 units inside the body's left edge, which covers it later. A heavy horse gets
    // "M19 43 q-13 8 -10 23".
    sketch_.stroke(QStringLiteral("M%1 %2 q-13 8 -10 %3").arg(number(45 - rx), number(cy - 3), number(length + 4)),
                   dark, heavy ? 9 : 7, 1, true);
    // Pairs of x and extra length: the second leg of each pair reaches 2 units lower, which sets
    // near and far legs apart.
    const double legs[][2] = {{26, 0}, {33, 2}, {53, 0}, {60, 2}};
    for (const auto& [x, longer] : legs)
        sketch_.rect(x, cy + ry - 3, legWidth, length + longer, 2.4, coat(0.88));
    sketch_.ellipse(42, cy, rx, ry, coat());
    pattern(42, cy, rx, ry);
    // Neck and head are one outline, begun at the back and closed along the chest, so no seam
    // shows between them.
    QPainterPath neck({52, cy - 9});
    for (const QPointF& corner : {QPointF(62, cy - 11), QPointF(78, cy - 27), QPointF(89, cy - 24),
                                  QPointF(86, cy - 13), QPointF(72, cy - 6)})
        neck.lineTo(corner);
    neck.closeSubpath();
    sketch_.fill(neck, coat());
    sketch_.ellipse(86, cy - 19, 6, 5, coat(1.1), 1, -20);
    sketch_.circle(88, cy - 18, 1.4, ink_);
    sketch_.circle(78, cy - 22, 2.2, ink_);
    sketch_.fill(QStringLiteral("M76 %1 l0 -8 l6 6 Z M83 %2 l3 -7 l3 7 Z").arg(number(cy - 28), number(cy - 27)),
                 coat());
    // The mane follows the upper edge of the neck and has to come after the neck's fill to stay
    // visible.
    sketch_.stroke(QStringLiteral("M54 %1 L78 %2").arg(number(cy - 11), number(cy - 30)), dark, 7, 1, true);
    accessory(72, cy - 14);
}

void PetDrawing::farm() const
{
    const QString& build = pet_.build;
    const bool cow = build == QLatin1String("cow");
    const bool goat = build == QLatin1String("goat");
    const bool sheep = build == QLatin1String("sheep");
    const bool pig = build == QLatin1String("pig");
    // Wool and pink skin whatever the coat; the others wear their coat.
    const QString baseHex = sheep ? QStringLiteral("#F4EDE3") : pig ? QStringLiteral("#E8B9B0") : pet_.coat;
    // For cow, goat and unknown builds this equals coat(). A sheep shows its chosen coat on legs,
    // face and ears, and a pig only in the marks of pattern().
    const auto base = [&](double factor = 1) { return Sketch::shade(baseHex, factor); };

    for (double x : {26, 38, 52, 62})
        sketch_.rect(x, 60, 8, 12, 2.6, sheep ? coat(0.72) : base(0.82));
    sketch_.ellipse(42, 48, 25, sheep ? 17 : 15, base());
    if (cow) {
        // Cow and sheep have their own body surface, so the pet's pattern has no effect on them.
        sketch_.ellipse(32, 44, 9, 7, base(0.55));
        sketch_.ellipse(52, 52, 7, 5.5, base(0.55));
        sketch_.ellipse(44, 40, 5, 4, base(0.55));
    } else if (sheep) {
        // Circles 9 units apart with a radius of 12 overlap in one colour and merge; their
        // alternating heights give the fleece its bumpy edge.
        for (const QPointF& puff : {QPointF(24, 44), QPointF(33, 49), QPointF(42, 44), QPointF(51, 49), QPointF(60, 44)})
            sketch_.circle(puff.x(), puff.y(), 12, base());
    } else {
        pattern(42, 48, 25, 15);
    }
    sketch_.stroke(pig ? u"M18 46 q-7 -1 -5 -7" : u"M18 42 q-8 4 -6 14", base(0.8), 3, 1, true);
    if (sheep)
        sketch_.circle(70, 34, 13, coat(0.72));
    else
        sketch_.circle(70, 38, 13, base());

    // Adds the features of the head by build. A build outside these four keeps a bare head with
    // just eyes and accessory.
    if (cow) {
        sketch_.fill(u"M58 30 q-8 -6 -3 -11 q6 2 8 9 Z", avatarHex(u"#F6EFE7"));
        sketch_.fill(u"M82 30 q8 -6 3 -11 q-6 2 -8 9 Z", avatarHex(u"#F6EFE7"));
        sketch_.ellipse(58, 38, 5, 3.4, base(0.75));
        sketch_.ellipse(82, 38, 5, 3.4, base(0.75));
        sketch_.ellipse(72, 46, 10, 7, pink_);
        // The hex text of pink_ again, as shade() needs text; it has to follow any change of that
        // colour.
        sketch_.circle(68, 46, 1.8, Sketch::shade(u"#E7A9A0", 0.6));
        sketch_.circle(76, 46, 1.8, Sketch::shade(u"#E7A9A0", 0.6));
    } else if (goat) {
        sketch_.fill(u"M62 27 q-2 -12 -12 -14 q8 8 8 16 Z", base(0.6));
        sketch_.fill(u"M78 27 q2 -12 12 -14 q-8 8 -8 16 Z", base(0.6));
        sketch_.fill(u"M70 50 q-4 8 -1 12 q4 -4 3 -12 Z", base(0.75));
        sketch_.ellipse(78, 44, 7, 5, base(1.08));
    } else if (sheep) {
        sketch_.circle(62, 24, 9, base());
        sketch_.circle(78, 24, 9, base());
        sketch_.ellipse(58, 36, 5, 3.4, coat(0.6), 1, -20);
        sketch_.ellipse(82, 36, 5, 3.4, coat(0.6), 1, 20);
    } else if (pig) {
        sketch_.fill(u"M60 28 l-1 -9 l9 5 Z", base(0.92));
        sketch_.fill(u"M80 28 l1 -9 l-9 5 Z", base(0.92));
        sketch_.ellipse(78, 44, 9, 7, base(0.86));
        sketch_.circle(75, 44, 1.8, base(0.6));
        sketch_.circle(81, 44, 1.8, base(0.6));
    }
    // A sheep's head sits 4 units higher (34 instead of 38), so its eyes and accessory move up by
    // the same 4.
    eyes(64, 76, sheep ? 32 : 36);
    accessory(70, sheep ? 44 : 48);
}
