/*
 * Paints each detail straight into the raster it is given and remembers nothing between calls, so
 * the picture follows from the arguments alone. Animated details mostly turn time into a frame
 * counter with step() and let a remainder of it choose a colour or an offset; the smoother ones
 * use sine waves. Fills land on top of earlier ones, so their order inside a function matters as
 * much as the order in which the caller invokes the functions. The shared colours are built once
 * and handed out by reference.
 */
#include "ZazorWorld/interior/InteriorEffects.h"

#include <cmath>

namespace InteriorEffects {

namespace {

using Color = PixelRaster::Color;

// Counts the whole periods of length n in t, so step(950, 300) is 3. Time must not be negative,
// since fire() and television() use remainders of the result as array indexes.
qint64 step(double t, double n)
{
    return qint64(t / n);
}

}  // namespace

const Color& amber()
{
    // Parsed on the first call and kept until the program ends, so callers may hold the reference
    // or its address, as fire() does.
    static const Color color(QStringLiteral("#F2B84B"));
    return color;
}

const Color& ember()
{
    static const Color color(QStringLiteral("#D0643A"));
    return color;
}

const Color& warm()
{
    static const Color color(QStringLiteral("#FFD37E"));
    return color;
}

const Color& coral()
{
    static const Color color(QStringLiteral("#ff7a5a"));
    return color;
}

void fire(PixelRaster& raster, qint64 x, qint64 y, qint64 w, bool dark, double t)
{
    const qint64 i = step(t, 90) % 3;
    const Color* flames[3] = {&amber(), &ember(), &warm()};
    raster.fill(x, y, w, 2, *flames[i]);
    // At least 1, because it is a divisor below. A fire 6 wide gives 4, and its spark visits x + 1
    // to x + 3.
    const qint64 m = w - 2 > 1 ? w - 2 : 1;
    raster.fill(x + 1 + (i % m), y - 1, 1, 1, warm());
    if (dark)
        raster.disc(x + w / 2, y, 8, warm(), 0.12);
}

void lamp(PixelRaster& raster, qint64 x, qint64 y, bool dark)
{
    raster.fill(x, y - 1, 1, 1, Color(QStringLiteral("#3a3a40")));
    raster.fill(x - 1, y, 3, 1, warm());
    if (!dark)
        return;
    // The cone widens by one pixel on each side per row, from 3 pixels just under the lamp to 29
    // in the last row.
    for (qint64 k = 0; k <= 13; ++k)
        raster.fill(x - k - 1, y + 1 + k, 2 * k + 3, 1, warm(), 0.09);
}

void iconLamp(PixelRaster& raster, qint64 x, qint64 y, double t)
{
    // The halo breathes between 0.05 and 0.25 and never goes out entirely.
    const double alpha = (std::sin(t / 300) * 0.4 + 0.6) * 0.25;
    raster.disc(x, y + 2, 5, warm(), alpha);
    raster.fill(x - 1, y + 1, 2, 2, warm());
}

void television(PixelRaster& raster, qint64 x, qint64 y, qint64 w, qint64 h, double t)
{
    static const Color pictures[4] = {Color(QStringLiteral("#5a7ac8")), Color(QStringLiteral("#c86a5a")),
                                      Color(QStringLiteral("#6ac8a0")), Color(QStringLiteral("#e8c870"))};
    raster.fill(x, y, w, h, pictures[step(t, 650) % 4]);
}

void screen(PixelRaster& raster, qint64 x, qint64 y, qint64 w, qint64 h, double t)
{
    raster.fill(x, y, w, h, Color(step(t, 400) % 3 == 0 ? QStringLiteral("#a9cfe4") : QStringLiteral("#cfe6ff")));
    const qint64 m = w - 2 > 1 ? w - 2 : 1;
    // The line grows from 1 pixel to m and starts again: on a screen 6 wide it takes the lengths
    // 1, 2, 3, 4. As in fire(), m is kept at 1 or more for the division.
    raster.fill(x + 1, y + 1, step(t, 300) % m + 1, 1, Color(QStringLiteral("#5a7ac8")));
}

void drum(PixelRaster& raster, qint64 x, qint64 y, double t)
{
    const double u = t / 150;
    raster.fill(pixelNearest(double(x) + 2 * std::cos(u)), pixelNearest(double(y) + 2 * std::sin(u)), 1, 1,
                Color(QStringLiteral("#5a7ac8")));
    // Three radians is a little less than half a turn, so the two dots circle almost opposite each
    // other.
    raster.fill(pixelNearest(double(x) + 2 * std::cos(u + 3)), pixelNearest(double(y) + 2 * std::sin(u + 3)), 1, 1,
                ember());
}

void aquarium(PixelRaster& raster, qint64 x, qint64 y, qint64 w, double t)
{
    const qint64 q = w - 2;
    // Both remainders below divide by multiples of q, so it has to be positive.
    if (q <= 0)
        return;
    // The fish swims there and back: with q = 8 the position counts from 0 to 8, then from 7 down
    // to 1.
    qint64 p = step(t, 300) % (2 * q);
    if (p >= q)
        p = 2 * q - p;
    raster.fill(x + 1 + p, y + 2, 2, 1, amber());
    raster.fill(x + 2 + (step(t, 500) % q), y + 1 + (step(t, 250) % 3), 1, 1, Color(QStringLiteral("#9ad0f0")));
}

void glow(PixelRaster& raster, qint64 x, qint64 y, bool dark)
{
    if (dark)
        raster.disc(x, y, 6, warm(), 0.18);
}

void pendulum(PixelRaster& raster, qint64 x, qint64 y, double t)
{
    const qint64 s = step(t, 500) % 2 == 1 ? 1 : -1;
    raster.fill(x + s, y + 2, 1, 1, amber());
}

void lights(PixelRaster& raster, qint64 x, qint64 y, const QList<QList<qint64>>& offsets, double t)
{
    static const Color blue(QStringLiteral("#9ad0f0"));
    for (qsizetype k = 0; k < offsets.size(); ++k) {
        const QList<qint64>& offset = offsets.at(k);
        // A malformed entry is skipped but still counts in k, so the other bulbs keep their
        // colours.
        if (offset.size() != 2)
            continue;
        // Each bulb is one colour ahead of the bulb before it, which makes the colours run along
        // the string.
        const qint64 c = (step(t, 400) + k) % 3;
        raster.fill(x + offset.at(0), y + offset.at(1), 1, 1, c == 0 ? coral() : c == 1 ? warm() : blue);
    }
}

void web(PixelRaster& raster, qint64 x, qint64 y, qint64 c)
{
    static const Color thread(QStringLiteral("#ece8e0"));
    for (qint64 i = 0; i <= 5; ++i) {
        raster.fill(x + c * i, y, 1, 1, thread, 0.85);
        raster.fill(x, y + i, 1, 1, thread, 0.85);
        // The diagonal is one pixel shorter than the two edge threads. c mirrors only the
        // horizontal direction, so a web always hangs downwards.
        if (i < 5)
            raster.fill(x + c * i, y + i, 1, 1, thread, 0.85);
    }
    raster.fill(x + 3 * c, y + 1, 1, 1, thread, 0.85);
    raster.fill(x + c, y + 3, 1, 1, thread, 0.85);
}

void resident(PixelRaster& raster, const Resident& figure, bool still, double t)
{
    const qint64 x = figure.x;
    const qint64 y = figure.y;
    // A sleeper gets only the rising marks; no body is painted and the colours of the figure are
    // not read.
    if (figure.pose == QLatin1String("sleep")) {
        static const Color mark(QStringLiteral("#e8eefc"));
        const double base = still ? 0.3 : t / 1100 - std::floor(t / 1100);
        for (int k = 0; k < 3; ++k) {
            // The three marks are a third of a cycle apart, and each fades as it drifts up and
            // right. In a still picture f is about 0.3, 0.63 and 0.97, so all three stages show at
            // once.
            const double sum = base + k / 3.0;
            const double f = sum - std::floor(sum);
            const qint64 zx = pixelNearest(double(x) + 2 + 8 * f);
            const qint64 zy = pixelNearest(double(y) - 4 - 8 * f);
            raster.fill(zx, zy, 3, 1, mark, 1 - f);
            raster.fill(zx + 1, zy + 1, 1, 1, mark, 1 - f);
            raster.fill(zx, zy + 2, 3, 1, mark, 1 - f);
        }
        return;
    }
    const Color skin(figure.skin), hair(figure.hair), shirt(figure.shirt), pants(figure.pants);
    const bool right = figure.dir > 0;
    // Sitting lifts everything above the legs by one row, because the thighs take row y - 2, which
    // belongs to the shirt when standing.
    const qint64 s = figure.pose == QLatin1String("sit") ? 1 : 0;
    const qint64 a = figure.pose == QLatin1String("stir") && !still ? step(t, 220) % 2 : 0;
    // The figure is 5 pixels wide with an arm in each outer column. The front arm, on the side it
    // faces, is the one that moves when stirring.
    const qint64 front = right ? x + 4 : x;
    const qint64 back = right ? x : x + 4;
    if (s) {
        raster.fill(x + 1, y - 2, 3, 1, pants);
        raster.fill(right ? x + 3 : x, y - 1, 2, 2, pants);
    } else {
        raster.fill(x + 1, y - 1, 1, 2, pants);
        raster.fill(x + 3, y - 1, 1, 2, pants);
    }
    raster.fill(x + 1, y - 4 - s, 3, 3, shirt);
    raster.fill(front, y - 4 - s - a, 1, 2, shirt);
    raster.fill(front, y - 2 - s - a, 1, 1, skin);
    raster.fill(back, y - 4 - s, 1, 2, shirt);
    raster.fill(x + 1, y - 7 - s, 3, 3, skin);
    raster.fill(x + 1, y - 8 - s, 3, 1, hair);
    // Covers part of the face just painted, so it has to follow the skin. The hair falls on the
    // back of the head and the eye goes on the front.
    raster.fill(right ? x + 1 : x + 3, y - 7 - s, 1, 2, hair);
    raster.fill(right ? x + 3 : x + 1, y - 6 - s, 1, 1, Color(QStringLiteral("#2B211B")));
}

}  // namespace InteriorEffects
