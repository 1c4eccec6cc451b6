/*
 * Draws small looping animations for island zones, one function per kind. The draw function looks
 * the kind up in a table, wraps the anchor, time, palette and output callback in a Pen and hands
 * it to the drawer, which emits rectangles through it. Nothing is remembered between frames: each
 * position, colour and opacity is computed from the time, so the same arguments give the same
 * picture. Within a drawer the order of calls is the painting order, so details come after what
 * they cover.
 */
#include "ZazorWorld/rules/ZoneLifeSpaces.h"

#include <QtCore/QHash>

#include <cmath>
#include <numbers>

namespace ZoneLifeSpaces {

namespace {

// One zone's drawing, with the anchor, time and palette at hand.
struct Pen {
    qint64 x, y;
    double t;
    bool dark;
    // Both references point at the arguments of draw, so a Pen must not outlive that call.
    const Palette& palette;
    const Put& put;

    void operator()(qint64 dx, qint64 dy, qint64 w, qint64 h, const QString& color, double alpha = 1) const
    {
        // Offsets count from the anchor, and a negative dy goes up.
        put(x + dx, y + dy, w, h, color, alpha);
    }
    // Whole n-millisecond steps, and the phase within an n-millisecond cycle.
    qint64 k(double n) const { return qint64(std::floor(t / n)); }
    // Lies in [0, 1) for t of zero or more; fmod keeps the sign, so a negative time would give a
    // negative phase.
    double p(double n) const { return std::fmod(t, n) / n; }
};

// Halves go up on both sides of zero: 2.5 gives 3 and -2.5 gives -2, where std::round would give
// -3.
qint64 rnd(double v)
{
    return qint64(std::floor(v + 0.5));
}

// For values of zero or more this is a phase in [0, 1); callers add a constant before the call to
// start part-way through the cycle.
double frac(double v)
{
    return v - std::trunc(v);
}

const QString white = QStringLiteral("#ffffff");
constexpr double pi = std::numbers::pi;

using Drawer = void (*)(const Pen&);

void tires(const Pen& d)
{
    // The glint takes the first tenth of each 2.6 second cycle.
    if (std::fmod(d.t, 2600) < 260)
        d(7, -11, 1, 1, white);
}

void car(const Pen& d)
{
    if (d.dark) {
        d(23, -5, 1, 1, d.palette.honeyL);
        d(24, -6, 3, 3, d.palette.honeyL, 0.25);
    }
    const double p = d.p(1800);
    // The exhaust puff drifts left and up while fading; at p = 0.25 it is at (-1, -5) with opacity
    // 0.35. Ending at half the cycle keeps the opacity above 0.1.
    if (p < 0.5)
        d(1 - rnd(6 * p), -4 - rnd(3 * p), 2, 1, "#c9ccd0", 0.6 - p);
}

void bikes(const Pen& d)
{
    static const qint64 offsets[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    // The offsets go up, right, down, left, one turn in 560 ms. The index relies on t not being
    // negative, since % keeps the sign.
    const auto& [a, b] = offsets[d.k(140) % 4];
    for (qint64 column : {3, 10, 15, 22})
        d(column + a, -3 + b, 1, 1, "#8a949e");
}

void playground(const Pen& d)
{
    // The absolute value turns the sine into bounces of up to 4 rows, each about 817 ms long.
    const qint64 b = rnd(std::abs(std::sin(d.t / 260)) * 4);
    d(20, -4 - b, 2, 2, "#e53935");
    d(20, -4 - b, 1, 1, white);
}

void goal(const Pen& d)
{
    const double p = d.p(3200);
    // Runs from 0 to 1 and back, so the ball flies out and returns along the same arc; at p =
    // 0.25, q is 0.5 and the ball is at its top, (9, -7).
    const double q = p < 0.5 ? 2 * p : 2 - 2 * p;
    d(2 + rnd(14 * q), -2 - rnd(5 * std::sin(pi * q)), 2, 2, white);
    // The flash surrounds p = 0.5, the moment the ball turns round.
    if (p > 0.46 && p < 0.56)
        d(9, -7, 12, 1, white, 0.5);
}

void umbrella(const Pen& d)
{
    // Opposite signs move the two end pixels towards each other and apart again.
    const qint64 a = d.k(450) % 2;
    d(-1 + a, -15, 1, 1, "#f4efe6");
    d(17 - a, -15, 1, 1, d.palette.honey);
}

void well(const Pen& d)
{
    const qint64 b = rnd((std::sin(d.t / 900) + 1) * 2);
    d(12, -9 - b, 3, 3, "#8a949e");
    d(12, -9 - b, 3, 1, "#b0bac4");
}

void terrace(const Pen& d)
{
    // The steam shows in every other 300 ms step. One rise takes 360 ms, so successive bursts
    // start at different heights.
    if (d.k(300) % 2 != 0)
        return;
    const double s = std::fmod(d.t / 60, 6);
    d(10 + (qint64(std::floor(s)) % 2), -10 - rnd(s), 1, 1, "#e6e2dc", 0.7);
}

void vaporator(const Pen& d)
{
    d(12, -28, 2, 2, d.k(700) % 2 == 0 ? d.palette.honey : d.palette.honeyL);
    // A drop falls 20 rows in 1.6 seconds and starts again at the top.
    d(13, -22 + rnd(20 * d.p(1600)), 1, 1, d.palette.waterL, 0.8);
}

void magetower(const Pen& d)
{
    if (d.dark)
        d(12, -16, 3, 4, d.palette.honeyL, 0.55 + 0.35 * std::sin(d.t / 300));
    // Three sparks a third of a turn apart circle on a flat ellipse, 6 columns by 2 rows, in about
    // 4.4 seconds; the middle one has its own colour.
    for (int i = 0; i < 3; ++i) {
        const double a = d.t / 700 + 2 * pi * i / 3;
        d(13 + rnd(6 * std::cos(a)), -30 + rnd(2 * std::sin(a)), 1, 1, i == 1 ? QStringLiteral("#b39ddb") : d.palette.honeyL);
    }
}

void wagon(const Pen& d)
{
    const double p = d.p(2400);
    if (p < 0.4)
        d(2 - rnd(5 * p), -1 - rnd(3 * p), 2, 1, "#c9a964", 0.6);
    d(3 + (d.k(500) % 2), -15, 1, 1, "#d8cfc0");
}

void rover(const Pen& d)
{
    d(15, -13, 1, 1, d.k(500) % 3 == 0 ? "#ff5a5a" : "#5a5a62");
    // Painted after the lamp at column 15, so it hides the lamp during its middle step.
    d(14 + (d.k(900) % 3), -13, 1, 1, "#8a949e");
}

void droid(const Pen& d)
{
    d(12, -13, 2, 1, d.k(600) % 4 == 0 ? "#ff7043" : "#2f6fb5");
}

void lollipops(const Pen& d)
{
    static const qint64 spots[3][2] = {{5, 16}, {14, 20}, {21, 12}};
    // The table holds heights as positive numbers; the draw below negates them.
    const auto& [a, b] = spots[d.k(500) % 3];
    d(a, -b, 1, 1, white);
}

void cupcake(const Pen& d)
{
    static const QString c[3] = {"#1e88e5", "#43a047", "#fdd835"};
    // One counter with three offsets passes the colours along, so the three sprinkles never match.
    const qint64 k = d.k(400);
    d(7, -10, 1, 1, c[k % 3]);
    d(12, -12, 1, 1, c[(k + 1) % 3]);
    d(17, -10, 1, 1, c[(k + 2) % 3]);
    if (std::fmod(d.t, 2000) < 300)
        d(13, -18, 1, 1, white);
}

void sub(const Pen& d)
{
    // The blade jumps between rows -9 and -6, which reads as a turning propeller.
    d(23, -9 + 3 * (d.k(120) % 2), 1, 3, "#8a949e");
    const double f = frac(d.t / 1600);
    d(12, -15 - rnd(12 * f), 1, 1, white, 0.8 - 0.6 * f);
    // The second bubble runs half a cycle behind the first, so one is halfway up as the other
    // starts. Both fade from 0.8 towards 0.2.
    const double g = frac(d.t / 1600 + 0.5);
    d(13, -15 - rnd(12 * g), 1, 1, white, 0.8 - 0.6 * g);
}

void torii(const Pen& d)
{
    d(13 + rnd(std::sin(d.t / 500)), -13, 1, 2, d.palette.honey);
    const double f = frac(d.t / 3000);
    // The petal drifts 16 columns right while falling 21 rows, one fall in 3 seconds.
    d(4 + rnd(16 * f), -22 + rnd(21 * f), 1, 1, "#f8bbd0");
}

void obelisk(const Pen& d)
{
    d(13, -24, 1, 2, d.palette.honeyL);
    d(12, -25, 3, 3, d.palette.honeyL, 0.25 + 0.2 * std::sin(d.t / 400));
    const double p = d.p(3600);
    // Dividing by 0.3 stretches the visible part of the cycle to the full 18 rows: p = 0.15 puts
    // the spark at row -13.
    if (p < 0.3)
        d(13, -22 + rnd(p / 0.3 * 18), 1, 1, white, 0.7);
}

void sleigh(const Pen& d)
{
    d(21, -3, 1, 1, d.k(250) % 2 == 0 ? d.palette.honey : d.palette.honeyL);
    // The flakes are a third of a cycle apart; i / 3.0 must stay a floating division, or all three
    // would fall together.
    for (int i = 0; i < 3; ++i)
        d(4 + 8 * i + rnd(1.5 * std::sin(d.t / 500 + i)), -24 + rnd(22 * frac(d.t / 2400 + i / 3.0)), 1, 1, white, 0.9);
}

void stonehut(const Pen& d)
{
    d(17, -8, 3, 2, d.k(160) % 3 == 0 ? "#ff9e4a" : "#ffd37e");
    if (d.k(300) % 2 == 0) {
        const double s = std::fmod(d.t / 50, 8);
        d(8 + rnd(s / 3), -17 - rnd(s), 2, 2, "#e6e2dc", 0.55);
    }
}

void knight(const Pen& d)
{
    const qint64 k = d.k(200) % 3;
    // One plume column in three hangs a row lower, and the dip moves along with k. The gold band
    // is painted afterwards, over the plume.
    for (int i = 0; i < 5; ++i)
        d(17 + i, -19 + ((k + i) % 3 == 0 ? 1 : 0), 1, 3, "#2f6fb5");
    d(17, -18, 5, 1, d.palette.honey);
    d(11 + (d.k(600) % 2), -17, 2, 2, "#c0392b");
}

void campfire(const Pen& d)
{
    const qint64 k = d.k(120) % 3;
    // Top and height change together, so the flame grows upwards from a fixed base.
    d(11, -6 - k, 4, 4 + k, "#e8863a");
    d(12, -5, 2, 3, d.palette.honeyL);
    if (d.dark)
        d(2, -14, 22, 14, d.palette.honeyL, 0.16);
}

void coop(const Pen& d)
{
    // Body, head, comb and beak share both offsets; a part without them would come loose from the
    // hen.
    const qint64 a = rnd(3 * std::sin(d.t / 1500));
    const qint64 b = d.k(400) % 2;
    d(18 + a, -4 + b, 3, 3, white);
    d(20 + a, -5 + b, 2, 2, white);
    d(21 + a, -6 + b, 1, 1, "#c0392b");
    d(22 + a, -4 + b, 1, 1, d.palette.honey);
}

void boat(const Pen& d)
{
    d(12, -18, 3 + (d.k(500) % 2), 1, d.palette.honey);
}

void palms(const Pen& d)
{
    const qint64 b = d.k(700) % 2;
    d(21, -18 - b, 2, 2, "#e53935");
    d(22, -16 - b, 1, 2, "#1e88e5");
    d(23, -18 - b, 1, 1, d.palette.honey);
}

void waterfall(const Pen& d)
{
    // Every third row is white, and the pattern repeats after three steps, 270 ms.
    for (int i = 0; i < 15; ++i)
        d(10, -15 + i, 2, 1, (d.k(90) + i) % 3 == 0 ? white : d.palette.waterL);
    d(8 + (d.k(200) % 3), -1, 3, 1, white, 0.7);
}

void fence(const Pen& d)
{
    const QString c = d.k(400) % 2 != 0 ? QStringLiteral("#e53935") : QStringLiteral("#5a5a62");
    d(2, -13, 1, 1, c);
    d(26, -13, 1, 1, c);
}

void dino(const Pen& d)
{
    const qint64 a = rnd(1.5 * std::sin(d.t / 700));
    // The neck's height shrinks by what its top drops, so its foot stays at row -15 while the head
    // rides on a.
    d(19, -22 + a, 2, 7 - a, "#6a8a4a");
    d(19, -24 + a, 5, 3, "#6a8a4a");
    d(22, -24 + a, 1, 1, d.palette.ink);
}

void graves(const Pen& d)
{
    const qint64 gx = 6 + rnd(3 * std::sin(d.t / 1300));
    const qint64 gy = -20 + rnd(2 * std::sin(d.t / 600));
    const QString body = QStringLiteral("#f4f6fb");
    d(gx + 1, gy - 1, 4, 1, body, 0.85);
    d(gx, gy, 6, 7, body, 0.85);
    d(gx, gy + 7, 1, 1, body, 0.85);
    d(gx + 2, gy + 7, 1, 1, body, 0.85);
    d(gx + 4, gy + 7, 1, 1, body, 0.85);
    // The eyes follow the body in paint order, or it would cover them.
    d(gx + 1, gy + 2, 1, 2, "#2a2018");
    d(gx + 4, gy + 2, 1, 2, "#2a2018");
}

void hunters(const Pen& d)
{
    for (int i = 0; i < 14; ++i)
        d(11 - i, -11 - i / 2 + ((d.k(60) + 7 * i) % 3), 1, 1, i % 2 != 0 ? "#ff7043" : "#ffd37e");
}

void hero(const Pen& d)
{
    const qint64 k = d.k(180) % 3;
    d(7 - k, -16, 3, 9, "#c0392b");
    d(6 - k, -8, 2, 1, "#c0392b");
}

void helipad(const Pen& d)
{
    // The wide and the narrow rotor share one centre, so switching them looks like spinning.
    if (d.k(80) % 2 != 0)
        d(3, -12, 19, 1, "#3a3a40");
    else
        d(9, -12, 7, 1, "#3a3a40");
}

void chest(const Pen& d)
{
    if (std::fmod(d.t, 1600) < 400) {
        d(20, -5, 1, 1, white);
        d(19, -4, 3, 1, white);
    }
}

void cannon(const Pen& d)
{
    const double p = d.p(5000);
    if (p < 0.05)
        d(22, -9, 3, 3, d.palette.honeyL);
    // The smoke ends at 0.35 because its opacity, 0.7 - 2 * p, reaches zero there.
    if (p < 0.35)
        d(23 + rnd(10 * p), -10 - rnd(8 * p), 3, 2, "#e6e2dc", 0.7 - 2 * p);
}

void cauldron(const Pen& d)
{
    // The first element names the pair type, which lets the others be plain braces. The offsets
    // space the bubbles evenly over the cycle.
    for (const auto& [c, o] : {std::pair{10, 0.0}, {13, 1.0 / 3}, {16, 2.0 / 3}})
        d(c, -9 - rnd(8 * frac(d.t / 900 + o)), 1, 1, "#9ccc65");
}

void cactus(const Pen& d)
{
    // Crosses 34 columns in about 2 seconds, hopping a row every three columns.
    const double s = std::fmod(d.t / 60, 34);
    d(-4 + rnd(s), -3 - (qint64(std::floor(s / 3)) % 2), 3, 3, "#a8865a");
}

void rocket(const Pen& d)
{
    if (d.k(300) % 2 == 0)
        d(11 + (d.k(300) % 3), -3, 3, 2, "#e6e2dc", 0.6);
}

void vending(const Pen& d)
{
    d(14, -16, 10, 16, "#00e5ff", 0.25 + 0.15 * double(d.k(250) % 2));
}

void hoverbike(const Pen& d)
{
    d(6, -5 + (d.k(300) % 2), 12, 1, "#00e5ff", 0.55);
}

void coral(const Pen& d)
{
    for (const auto& [c, o] : {std::pair{6, 0.0}, {12, 1.0 / 3}, {18, 2.0 / 3}})
        d(c, -4 - rnd(18 * frac(d.t / 1400 + o)), 1, 1, white, 0.8);
    // The fish swims 20 columns in 1.6 seconds and restarts at the left; its two tail pixels
    // follow one column behind.
    const qint64 f = 4 + rnd(std::fmod(d.t / 80, 20));
    d(f, -16, 3, 2, "#ff9800");
    d(f - 1, -17, 1, 1, "#ff9800");
    d(f - 1, -15, 1, 1, "#ff9800");
}

void sakuratree(const Pen& d)
{
    for (int i = 0; i < 4; ++i)
        d(4 + 5 * i + rnd(2 * std::sin(d.t / 400 + i)), -16 + rnd(15 * frac(d.t / 2200 + i / 4.0)), 1, 1, "#f8bbd0");
}

void camel(const Pen& d)
{
    d(2, -8 + (d.k(500) % 2), 1, 3, "#c99a5a");
}

void firs(const Pen& d)
{
    // Not static, unlike the cupcake's colours: it holds a palette colour, and a static would keep
    // the first palette seen.
    const QString c[3] = {QStringLiteral("#ff5a5a"), d.palette.honeyL, QStringLiteral("#64b5f6")};
    const qint64 k = d.k(350);
    for (int i = 0; i < 8; ++i) {
        // Lights 4 to 7 form a second row, 2 columns right and 8 rows up, and odd lights sit 3
        // rows higher: light 5 is at (10, -17). A third of the lights take the dark green at any
        // step.
        const qint64 u = i >= 4 ? 2 : 0;
        const qint64 v = i >= 4 ? 8 : 0;
        const qint64 w = i % 2 != 0 ? 3 : 0;
        d(3 + 5 * (i % 4) + u, -6 - v - w, 1, 1, (k + i) % 3 != 0 ? c[i % 3] : QStringLiteral("#2f6a4a"));
    }
}

void lavapool(const Pen& d)
{
    // A column lasts 1400 ms, exactly two rises of 700 ms, so a bubble does not jump sideways on
    // its way up.
    d(9 + (d.k(1400) % 6), -1 - rnd(3 * frac(d.t / 700)), 1, 1, "#ffd37e");
    if (d.dark)
        d(4, -4, 18, 4, "#ff7a2a", 0.18);
}

void dragon(const Pen& d)
{
    const QString wing = QStringLiteral("#5a1414");
    if (d.k(300) % 2 != 0) {
        d(8, -16, 8, 2, wing);
        d(10, -19, 4, 3, wing);
    } else {
        d(8, -12, 8, 2, wing);
        d(6, -11, 3, 3, wing);
    }
    if (std::fmod(d.t, 3000) < 700) {
        for (int i = 0; i < 7; ++i)
            d(25 + i, -16 + ((d.k(80) + i) % 3), 1, i < 4 ? 1 : 2, i % 2 != 0 ? "#ffd37e" : "#ff7a2a");
    }
}

void greenhouse(const Pen& d)
{
    if (std::fmod(d.t, 2400) < 300)
        d(5 + (d.k(60) % 14), -12, 1, 3, white, 0.7);
    if (d.dark)
        d(4, -13, 18, 12, d.palette.honeyL, 0.22);
}

void apiary(const Pen& d)
{
    // Half a turn apart, cos(a) changes sign but sin(2 * a) does not, so the bees fly one figure
    // of eight as mirror images at equal height.
    for (double phase : {0.0, pi}) {
        const double a = d.t / 400 + phase;
        const qint64 u = rnd(8 * std::cos(a));
        const qint64 v = rnd(3 * std::sin(2 * a));
        d(12 + u, -14 + v, 1, 1, "#2b2b2b");
        d(13 + u, -14 + v, 1, 1, d.palette.honey);
    }
}

void windmill(const Pen& d)
{
    for (int i = 0; i < 4; ++i) {
        // Quarter-turn spacing for the four sails, one revolution in about 3.1 seconds.
        const double a = d.t / 500 + i * pi / 2;
        d(13 + rnd(9 * std::cos(a)), -21 + rnd(9 * std::sin(a)), 2, 2, "#f4efe6");
    }
}

void pier(const Pen& d)
{
    d(25, -3 + rnd(std::sin(d.t / 350)), 1, 2, "#e53935");
    if (std::fmod(d.t, 3000) < 900)
        d(23, 0, 5, 1, d.palette.waterL, 0.6);
}

void telescope(const Pen& d)
{
    // By day the lens glints; in the dark a star shows for two of every three steps instead.
    if (!d.dark && std::fmod(d.t, 2800) < 280)
        d(21, -21, 1, 1, white);
    if (d.dark && d.k(500) % 3 != 0)
        d(24, -26, 1, 1, d.palette.honeyL);
}

void mailbox(const Pen& d)
{
    d(20, std::fmod(d.t, 4000) < 2000 ? -19 : -13, 3, 2, "#c0392b");
}

// Only kinds listed here are drawn; a new drawer needs its entry or draw returns false for it.
const QHash<QString, Drawer>& drawers()
{
    static const QHash<QString, Drawer> table{
        {"tires", tires},         {"car", car},           {"bikes", bikes},         {"playground", playground},
        {"goal", goal},           {"umbrella", umbrella}, {"well", well},           {"terrace", terrace},
        {"vaporator", vaporator}, {"magetower", magetower}, {"wagon", wagon},       {"rover", rover},
        {"droid", droid},         {"lollipops", lollipops}, {"cupcake", cupcake},   {"sub", sub},
        {"torii", torii},         {"obelisk", obelisk},   {"sleigh", sleigh},       {"stonehut", stonehut},
        {"knight", knight},       {"campfire", campfire}, {"coop", coop},           {"boat", boat},
        {"palms", palms},         {"waterfall", waterfall}, {"fence", fence},       {"dino", dino},
        {"graves", graves},       {"hunters", hunters},   {"hero", hero},           {"helipad", helipad},
        {"chest", chest},         {"cannon", cannon},     {"cauldron", cauldron},   {"cactus", cactus},
        {"rocket", rocket},       {"vending", vending},   {"hoverbike", hoverbike}, {"coral", coral},
        {"sakuratree", sakuratree}, {"camel", camel},     {"firs", firs},           {"lavapool", lavapool},
        {"dragon", dragon},       {"greenhouse", greenhouse}, {"apiary", apiary},   {"windmill", windmill},
        {"pier", pier},           {"telescope", telescope}, {"mailbox", mailbox},
    };
    return table;
}

}  // namespace

bool draw(const QString& kind, qint64 x, qint64 y, double t, bool dark, const Palette& palette, const Put& put)
{
    // An unknown kind gives a null function pointer, which is how draw tells it from a known zone
    // that shows nothing now.
    const Drawer drawer = drawers().value(kind);
    if (!drawer)
        return false;
    drawer(Pen{x, y, t, dark, palette, put});
    return true;
}

}  // namespace ZoneLifeSpaces
