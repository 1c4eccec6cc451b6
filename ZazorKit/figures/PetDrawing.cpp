/*
 * Paints a pet as a stack of flat shapes at fixed design-space coordinates. draw() picks one
 * drawing by the kind text; that drawing reads the build to vary its sizes and sends its shapes to
 * the sketch, with coat(), pattern(), eyes() and accessory() as helpers shared between the
 * drawings. Later shapes lie over earlier ones, so the order of calls within a drawing is its
 * depth order and can't be changed freely. The fields are set once by the constructor and only
 * read afterwards.
 */
#include "ZazorKit/figures/PetDrawing.h"

#include "ZazorKit/figures/Avatar.h"

// Pet and sketch are copied, but the copied sketch still points to the caller's painter, which
// therefore has to outlive this object.
PetDrawing::PetDrawing(const PetTraits& pet, const Sketch& sketch)
    : pet_(pet),
      sketch_(sketch),
      ink_(avatarHex(u"#2B211B")),
      light_(avatarHex(u"#FBF7F1")),
      pink_(avatarHex(u"#E7A9A0")),
      honey_(avatarHex(u"#F2B84B"))
{
}

void PetDrawing::draw() const
{
    // Kinds compare exactly, so "Dog" would fall through to the cat. Builds are left to the
    // drawings, where an unmatched one gets the base sizes.
    const QString& kind = pet_.kind;
    if (kind == QLatin1String("dog"))
        dog();
    else if (kind == QLatin1String("bird"))
        bird();
    else if (kind == QLatin1String("rodent"))
        rodent();
    else if (kind == QLatin1String("rabbit"))
        rabbit();
    else if (kind == QLatin1String("reptile"))
        reptile();
    else if (kind == QLatin1String("horse"))
        horse();
    else if (kind == QLatin1String("farm"))
        farm();
    else
        cat();
}

QString PetDrawing::number(double value)
{
    // Uses the C locale, so the decimal sign is a point as path data needs, and whole values come
    // out bare: 62.0 gives "62".
    return QString::number(value, 'g', 10);
}

QColor PetDrawing::coat(double factor) const
{
    // Works from the pet's hex text, not from a colour shaded before, so factors don't add up from
    // call to call.
    return Sketch::shade(pet_.coat, factor);
}

void PetDrawing::eyes(double x1, double x2, double y) const
{
    sketch_.circle(x1, y, 2.4, ink_);
    sketch_.circle(x2, y, 2.4, ink_);
    // The highlight sits up and to the right but stays inside the eye: its centre is about 1.13
    // units off and its radius 0.8, together less than 2.4.
    sketch_.circle(x1 + 0.8, y - 0.8, 0.8, Qt::white);
    sketch_.circle(x2 + 0.8, y - 0.8, 0.8, Qt::white);
}

void PetDrawing::pattern(double cx, double cy, double rx, double ry) const
{
    const QColor shade = coat(0.78);
    if (pet_.pattern == QLatin1String("patches")) {
        // Offsets and radii are fractions of the body's, so the marks follow any body size. The
        // plain cat (44, 52, 24, 14) gets its first patch at (34.4, 49.2) with radii 8.16 and 7.
        sketch_.ellipse(cx - 0.4 * rx, cy - 0.2 * ry, 0.34 * rx, 0.5 * ry, shade, 0.85);
        sketch_.ellipse(cx + 0.45 * rx, cy + 0.25 * ry, 0.26 * rx, 0.38 * ry, shade, 0.7);
    } else if (pet_.pattern == QLatin1String("stripes")) {
        // Taking off 1.6, half the stripe's width, centres it on its fraction of the radius: for
        // the plain cat at x 33.2, 40.4, 47.6 and 54.8.
        for (double at : {-0.45, -0.15, 0.15, 0.45})
            sketch_.rect(cx + at * rx - 1.6, cy - 0.9 * ry, 3.2, 1.5 * ry, 1.6, shade, 0.75);
    } else if (pet_.pattern == QLatin1String("bib")) {
        // Lies right of and below the centre, the chest of a pet facing right, and takes the light
        // colour instead of the darker coat.
        sketch_.ellipse(cx + 0.5 * rx, cy + 0.45 * ry, 0.36 * rx, 0.5 * ry, light_, 0.9);
    }
}

// The anchor is the middle of the accessory's top edge, or the knot of the bow. The cat, dog,
// horse and farm drawings call this; the others paint no accessory whatever the field says.
void PetDrawing::accessory(double ax, double ay) const
{
    if (pet_.accessory == QLatin1String("collar")) {
        sketch_.rect(ax - 9, ay, 18, 4.5, 2.2, avatarHex(u"#B04E2A"));
    } else if (pet_.accessory == QLatin1String("bow")) {
        // A moved copy lets the bow be written around (0, 0); sketch_ itself stays where it was.
        const Sketch knot = sketch_.translated(ax, ay);
        knot.fill(u"M0 0 L-8 -5 L-8 5 Z M0 0 L8 -5 L8 5 Z", honey_);
        // The hex text of honey_ again, because shade() takes text and not a QColor: the two have
        // to change together.
        knot.circle(0, 0, 2.4, Sketch::shade(u"#F2B84B", 0.85));
    } else if (pet_.accessory == QLatin1String("bandana")) {
        // %2 stands twice for the level top edge. At the cat's anchor (70, 50) the text becomes
        // "M60 50 L80 50 L70 62 Z".
        sketch_.fill(QStringLiteral("M%1 %2 L%3 %2 L%4 %5 Z")
                         .arg(number(ax - 10), number(ay), number(ax + 10), number(ax), number(ay + 12)),
                     avatarHex(u"#1F5B4B"));
    }
}

void PetDrawing::cat() const
{
    const QString& build = pet_.build;
    const bool fluffy = build == QLatin1String("fluffy");
    const bool slim = build == QLatin1String("slim");
    const double rx = fluffy ? 27 : slim ? 22 : 24;
    const double ry = fluffy ? 17 : 14;
    // The offsets are relative to the root at (22, 52), so a slim cat's "q14 -4 -10 -26" ends at
    // (12, 26). The body painted next covers the root.
    const QString tail = QStringLiteral("M22 52 q%1 -4 %2 %3")
                             .arg(number(fluffy ? 16 : 14), number(slim ? -10 : -12), number(slim ? -26 : -20));
    sketch_.stroke(tail, coat(), fluffy ? 9 : slim ? 4 : 6, 1, true);
    sketch_.ellipse(44, 52, rx, ry, coat());
    pattern(44, 52, rx, ry);
    for (double x : {30, 42, 54, 62})
        sketch_.rect(x, 62, 7, 9, 3.4, coat(0.92));
    sketch_.circle(70, 38, slim ? 13 : 15, coat());
    if (build == QLatin1String("fold")) {
        // The two curves move by (9, -1) and (-9, 1), which cancel out, so the outline closes
        // without a Z.
        sketch_.fill(u"M60 28 q5 -6 9 -1 q-4 4 -9 1", coat(0.9));
        sketch_.fill(u"M80 28 q-5 -6 -9 -1 q4 4 9 1", coat(0.9));
    } else {
        sketch_.fill(u"M60 30 L61 17 L71 26 Z", coat());
        sketch_.fill(u"M82 30 L81 17 L71 26 Z", coat());
        sketch_.fill(u"M63 28 L64 21 L69 26 Z", pink_, 0.6);
        sketch_.fill(u"M79 28 L78 21 L73 26 Z", pink_, 0.6);
    }
    // Eyes, ears and whiskers are placed evenly about x 70, the centre of the head; moving the
    // head means moving them all.
    eyes(64, 76, 37);
    sketch_.ellipse(70, 42, 2.6, 2, pink_);
    sketch_.stroke(u"M64 44 h-9 M64 47 h-8 M76 44 h9 M76 47 h8", ink_, 0.8, 0.45, false);
    accessory(70, 50);
}

void PetDrawing::dog() const
{
    const QString& build = pet_.build;
    const bool low = build == QLatin1String("low");
    const bool shaggy = build == QLatin1String("shaggy");
    const double cy = low ? 56 : 50;
    const double rx = low ? 28 : 25;
    const double ry = low ? 12 : shaggy ? 17 : 15;
    const double legs = low ? 12 : 16;
    const double head = shaggy ? 17 : 15;
    // Lowers the whole head of a low dog. The perky ears below leave it out, which works because a
    // build is one text: with "perky" it is 0.
    const double h = low ? 8 : 0;
    sketch_.stroke(low ? u"M17 54 q-10 -2 -12 -12" : u"M19 48 q-12 -6 -6 -20", coat(), shaggy ? 8 : 5.5, 1, true);
    sketch_.ellipse(44, cy, rx, ry, coat());
    pattern(44, cy, rx, ry);
    for (double x : {28, 40, 54, 64})
        sketch_.rect(x, cy + ry - 2, 8, legs, 3.8, coat(0.92));
    sketch_.circle(72, 34 + h, head, coat());
    sketch_.ellipse(80, 38 + h, 9, 7, coat(1.12));
    sketch_.ellipse(86, 37 + h, 3, 2.4, ink_);
    if (build == QLatin1String("perky")) {
        sketch_.fill(u"M63 24 L60 8 L73 19 Z", coat(0.86));
        sketch_.fill(u"M81 24 L85 9 L88 25 Z", coat(0.86));
        sketch_.fill(u"M65 22 L64 13 L71 19 Z", pink_, 0.5);
    } else {
        sketch_.ellipse(61, 36 + h, 6, shaggy ? 15 : 12, coat(0.85));
        sketch_.ellipse(85, 36 + h, 5, shaggy ? 13 : 10, coat(0.85));
    }
    eyes(67, 81, 32 + h);
    accessory(72, 44 + h);
}

void PetDrawing::bird() const
{
    const QString& build = pet_.build;
    const bool parrot = build == QLatin1String("parrot");
    const bool budgie = build == QLatin1String("budgie");
    const double rx = parrot ? 18 : budgie ? 13 : 15;
    const double ry = parrot ? 21 : budgie ? 17 : 18;
    sketch_.rect(24, 66, 50, 4, 2, avatarHex(u"#A97E52"));
    // The legs end at y 66, the top of the perch, and come before the body, which then lies over
    // their upper ends.
    sketch_.stroke(u"M44 58 v8 M53 58 v8", honey_, 3, 1, true);
    sketch_.fill(parrot   ? u"M44 56 l-3 26 l16 -4 Z"
                 : budgie ? u"M44 56 l-2 22 l11 -3 Z"
                          : u"M44 54 l-4 16 l14 -3 Z",
                 coat(0.88));
    sketch_.ellipse(48, 42, rx, ry, coat());
    pattern(48, 42, rx, ry);
    // The wing scales with the body and leans 12 degrees anticlockwise. A parrot's (radii 18 and
    // 21) is centred at (53.04, 44.52) with radii 9.36 and 13.02.
    sketch_.ellipse(48 + 0.28 * rx, 42 + 0.12 * ry, 0.52 * rx, 0.62 * ry, coat(0.82), 1, -12);
    sketch_.circle(54, 20, 12, coat());
    if (parrot)
        sketch_.circle(58, 22, 4.5, light_, 0.8);
    if (build == QLatin1String("crested"))
        sketch_.fill(u"M50 10 q0 -14 9 -12 q-4 6 -3 11 Z", coat(0.75));
    sketch_.fill(parrot || budgie ? u"M64 16 q12 2 11 10 q-2 7 -11 5 q5 -7 0 -15 Z" : u"M64 18 l13 4 l-13 4 Z",
                 honey_);
    // The head is seen from the side, so one eye is painted here instead of the pair from eyes().
    sketch_.circle(58, 17, 2.6, ink_);
    sketch_.circle(58.9, 16.2, 0.9, Qt::white);
}

void PetDrawing::rodent() const
{
    const QString& build = pet_.build;
    const bool rat = build == QLatin1String("rat");
    const double rx = rat ? 22 : 20;
    const double ry = rat ? 15 : 18;
    const double ear = build == QLatin1String("chinchilla") ? 8 : 6;
    if (rat)
        sketch_.stroke(u"M27 54 q-18 2 -20 14", coat(1.1), 3, 1, true);
    sketch_.ellipse(48, 50, rx, ry, coat());
    pattern(48, 50, rx, ry);
    sketch_.circle(66, 40, 13, coat());
    sketch_.circle(58, 28, ear, coat(0.9));
    sketch_.circle(74, 28, ear, coat(0.9));
    // The inner ear keeps its radius of 3, which fits inside both outer sizes, 6 and 8.
    sketch_.circle(58, 28, 3, pink_, 0.7);
    sketch_.circle(74, 28, 3, pink_, 0.7);
    sketch_.ellipse(66, 46, 7, 5, light_, 0.9);
    eyes(61, 71, 39);
    sketch_.ellipse(66, 44, 2.6, 2, pink_);
    for (double x : {42, 54, 62})
        sketch_.ellipse(x, 67, 5, 3.4, coat(0.92));
}

void PetDrawing::rabbit() const
{
    const QString& build = pet_.build;
    const bool dwarf = build == QLatin1String("dwarf");
    const double rx = dwarf ? 19 : 22;
    const double ry = dwarf ? 15 : 17;
    // Comes before the body, which hides the near side of the tail.
    sketch_.circle(24, 54, 7, light_, 0.9);
    sketch_.ellipse(46, 52, rx, ry, coat());
    pattern(46, 52, rx, ry);
    sketch_.circle(68, 40, dwarf ? 13 : 14, coat());
    if (build == QLatin1String("lop")) {
        // Opposite turns mirror the ears about the head's centre at x 68: their tops lean inwards
        // and their lower ends spread.
        sketch_.ellipse(57, 46, 6, 13, coat(0.88), 1, 20);
        sketch_.ellipse(79, 46, 6, 13, coat(0.88), 1, -20);
    } else {
        sketch_.ellipse(62, 17, 5, 16, coat());
        sketch_.ellipse(74, 17, 5, 16, coat());
        sketch_.ellipse(62, 18, 2.4, 11, pink_, 0.65);
        sketch_.ellipse(74, 18, 2.4, 11, pink_, 0.65);
    }
    eyes(62, 74, 40);
    sketch_.ellipse(68, 45, 2.6, 2, pink_);
    for (double x : {38, 52})
        sketch_.ellipse(x, 68, 7, 4, coat(0.92));
}
