// The islands' dress for the season, and the Halloween pieces.
#include "ZazorWorld/engine/PixelWorldEngine.h"

#include "ZazorWorld/rules/HalloweenDecor.h"

#include <cmath>
#include <numbers>

namespace {

using Color = PixelRaster::Color;

// The colours repeat after four, so index 5 gives the second one. The index must not be negative,
// as its remainder would then point before the array.
const Color& newYearLight(qint64 index)
{
    static const Color lights[4] = {Color(QStringLiteral("#e0563a")), Color(QStringLiteral("#FFD37E")),
                                    Color(QStringLiteral("#5a7ac8")), Color(QStringLiteral("#6ac8a0"))};
    return lights[index % 4];
}

}  // namespace

// Draws into fg_ with the given alpha, measured from the island's corner x, y; G is its ground
// row, and Lf and Rt bound the span that is dressed. A season not named here draws nothing.
void PixelWorldEngine::drawSeasonDecor(const std::optional<QList<QList<qint64>>>& roofLine, qint64 x, qint64 y,
                                       const QString& season, double T, double alpha)
{
    const qint64 G = y + atlas_.island.ty;
    const qint64 Lf = atlas_.island.left;
    const qint64 Rt = atlas_.island.right;
    const auto fill = [&](qint64 fx, qint64 fy, qint64 w, qint64 h, const Color& c) { fg_.fill(fx, fy, w, h, c, alpha); };
    if (season == QLatin1String("newyear")) {
        const QList<QList<qint64>> roof = roofLine.value_or(QList<QList<qint64>>());
        // A bulb hangs on every third point of the roof line, one pixel below it. A point that is
        // not a pair, or has a negative row, is skipped without shifting the colours of the
        // others, because those follow i / 3.
        for (qsizetype i = 0; i < roof.size(); i += 3) {
            const QList<qint64>& point = roof.at(i);
            if (point.size() != 2 || point.at(1) < 0)
                continue;
            // Neighbouring bulbs alternate and swap each time T grows by 300: at T 0 bulb 0 is lit
            // and bulb 1 is not, at T 300 the other way round.
            const bool on = (qint64(T / 300) + i / 3) % 2 == 0;
            fill(x + point.at(0), y + point.at(1) + 1, 1, 1, on ? newYearLight(i / 3) : Color(QStringLiteral("#5a524e")));
        }
        const Color fir(QStringLiteral("#1F5B4B"));
        // Four tiers, each three rows high and 9, 7, 5 and 3 wide from the ground up; j is half
        // the width, which keeps them centred on x + 96.
        for (const auto& [j, o, n] : {std::tuple{4, 0, 9}, {3, 3, 7}, {2, 6, 5}, {1, 9, 3}})
            fill(x + 96 - j, G - 3 - o, n, 3, fir);
        fill(x + 96, G - 16, 1, 2, Color(QStringLiteral("#FFD37E")));
        // The remainders scatter the five lights over columns 93, 95, 97, 99 and 94, and their
        // colours move on by one whenever T grows by 400.
        for (qint64 j = 0; j < 5; ++j)
            fill(x + 93 + (2 * j % 7), G - 4 - (3 * j % 10), 1, 1, newYearLight(qint64(T / 400) + j));
    } else if (season == QLatin1String("nauryz")) {
        static const Color flags[5] = {Color(QStringLiteral("#e0563a")), Color(QStringLiteral("#F2B84B")),
                                       Color(QStringLiteral("#1F5B4B")), Color(QStringLiteral("#5a7ac8")),
                                       Color(QStringLiteral("#8B4486"))};
        // A walkable span narrower than the bunting gets none.
        if (Lf + 4 < Rt - 4) {
            for (qint64 i = Lf + 4; i <= Rt - 5; ++i) {
                // Half a sine wave lets the string hang lowest in the middle: with Lf 10 and Rt
                // 110, column 60 sags the full 5 rows, to G - 25.
                const qint64 sag = pixelNearest(5 * std::sin(double(i - Lf) / double(Rt - Lf) * std::numbers::pi));
                const qint64 b = G - 30 + sag;
                fill(x + i, b, 1, 1, Color(QStringLiteral("#5c3a20")));
                // A flag starts at columns divisible by 4 and is 3 wide, which leaves a gap of
                // one. Its colour follows the column: i 12 gives 12 / 4 = 3, the fourth colour.
                if (i % 4 == 0) {
                    const Color& c = flags[(i / 4) % 5];
                    // Adding the column to the angle keeps the tips from swinging all together.
                    const qint64 flutter = pixelNearest(0.6 * std::sin(T / 300 + double(i)));
                    fill(x + i, b + 1, 3, 1, c);
                    fill(x + i + 1 + flutter, b + 2, 1, 1, c);
                }
            }
        }
        // The odd spacing of 7 makes i switch between odd and even, so the two blossom colours
        // take turns.
        for (qint64 i = Lf + 6; i < Rt - 6; i += 7) {
            fill(x + i, G - 2, 1, 2, Color(QStringLiteral("#3f6f2f")));
            fill(x + i, G - 3, 1, 1, Color(i % 2 != 0 ? QStringLiteral("#e0563a") : QStringLiteral("#F2B84B")));
        }
    } else if (season == QLatin1String("spring")) {
        for (qint64 i = Lf + 5; i < Rt - 5; i += 6)
            fill(x + i, G - 2, 1, 1, Color(i % 3 == 0 ? QStringLiteral("#ffffff") : QStringLiteral("#f4a6c0")));
    } else if (season == QLatin1String("summer")) {
        // The dark centre goes last, since it overwrites the middle of the flower head's lower
        // row.
        for (qint64 i = Lf + 8; i < Rt - 8; i += 11) {
            fill(x + i, G - 5, 1, 5, Color(QStringLiteral("#3f6f2f")));
            fill(x + i - 1, G - 7, 3, 2, Color(QStringLiteral("#F2B84B")));
            fill(x + i, G - 6, 1, 1, Color(QStringLiteral("#6b3a22")));
        }
    }
}

void PixelWorldEngine::drawHalloweenPieces(qint64 x, qint64 y, bool dark, double T)
{
    const qint64 G = y + atlas_.island.ty;
    for (const HalloweenDecor::Run& r : HalloweenDecor::pumpkin())
        fg_.fill(x + 98 + r.x, G - 12 + r.y, r.w, r.h, Color(r.color), 1);
    // Ghosts come after the pumpkin and pass in front of it where they meet; they are see-through,
    // and stronger in the dark.
    for (const HalloweenDecor::Position& ghost : HalloweenDecor::ghosts(T)) {
        for (const HalloweenDecor::Run& r : HalloweenDecor::ghost())
            fg_.fill(x + ghost.x + r.x, G + ghost.y + r.y, r.w, r.h, Color(r.color), dark ? 0.65 : 0.48);
    }
}

// Unlike the pieces above, these go straight into frame_, with the ground row taken from top_
// instead of a passed y.
void PixelWorldEngine::drawHalloweenOverlay(qint64 X, bool dark)
{
    const qint64 K = top_ + atlas_.island.ty;
    if (dark) {
        // The second glow lies inside the first, three pixels in from each side, so the light
        // grows toward the middle.
        frame_.fill(X + 96, K - 12, 17, 14, Color(QStringLiteral("#ffc266")), 0.09);
        frame_.fill(X + 99, K - 9, 11, 8, Color(QStringLiteral("#ffc266")), 0.14);
    }
    for (const HalloweenDecor::Run& r : HalloweenDecor::skeleton())
        frame_.fill(X + 61 + r.x, K + 9 + r.y, r.w, r.h, Color(r.color), dark ? 0.65 : 0.45);
    // The face follows the glow at full alpha, so the glow does not tint it.
    for (const HalloweenDecor::Run& r : HalloweenDecor::face())
        frame_.fill(X + 100 + r.x, K - 7 + r.y, r.w, r.h, Color(r.color), 1);
}
