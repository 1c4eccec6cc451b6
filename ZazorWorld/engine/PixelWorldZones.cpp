// The life of the island zones: the eight the engine animates itself, and
// the rest through the zone-life table.
#include "ZazorWorld/engine/PixelWorldEngine.h"

#include <cmath>
#include <numbers>

namespace {

using Color = PixelRaster::Color;

}  // namespace

// The palette is built on the first call and then kept, so a later change to atlas_.palette would
// not reach it. Each name missing from the atlas falls back to its own default colour.
const ZoneLifeSpaces::Palette& PixelWorldEngine::spacePalette()
{
    if (!spacePalette_) {
        const auto text = [this](const char* name, const char* fallback) {
            return atlas_.palette.value(QLatin1String(name), QLatin1String(fallback));
        };
        spacePalette_ = ZoneLifeSpaces::Palette{text("honey", "#d9b45a"), text("honeyL", "#f2c96a"),
                                                text("ink", "#2b211b"), text("waterL", "#6fb7d9")};
    }
    return *spacePalette_;
}

// Each zone is drawn relative to (x, y), and the fill helper multiplies every opacity by A, so the
// whole zone fades as one. Only the garden looks at aged.
void PixelWorldEngine::drawZone(const QString& name, qint64 x, qint64 y, bool dark, bool aged, double T, double A)
{
    const auto fill = [this, A](qint64 fx, qint64 fy, qint64 w, qint64 h, Color c, double factor = 1) {
        fg_.fill(fx, fy, w, h, c, A * factor);
    };
    const Color honeyL = color(QStringLiteral("honeyL"));
    if (name == QLatin1String("garden")) {
        // H is both the plant's offset and its sway phase, and its parity picks the flowering
        // ones: 7 and 13 get a red blossom.
        for (qint64 H : {4, 7, 10, 13, 16}) {
            if (aged) {
                fill(x + H, y - 1, 1, 1, Color(QStringLiteral("#8a7a3a")));
                fill(x + H - 1, y - 2, 1, 1, Color(QStringLiteral("#8a7a3a")));
                fill(x + H + 1, y - 2, 1, 1, Color(QStringLiteral("#6e5f2c")));
                continue;
            }
            // Rounding leaves only -1, 0 or 1, and the leaves move only when the sine passes about
            // 0.83 either way. The stem stays put.
            const qint64 sway = pixelNearest(0.6 * std::sin(T / 500 + double(H)));
            fill(x + H, y - 2, 1, 2, color(QStringLiteral("grass")));
            fill(x + H - 1 + sway, y - 3, 1, 1, color(QStringLiteral("grassL")));
            fill(x + H + 1 + sway, y - 3, 1, 1, color(QStringLiteral("grassL")));
            if (H % 2 != 0)
                fill(x + H + sway, y - 4, 1, 1, Color(QStringLiteral("#e0563a")));
        }
    } else if (name == QLatin1String("pets")) {
        const qint64 k = qint64(T / 150) % 2;
        // Every part of the animal hangs on px, so it paces as a whole up to 2 pixels either side
        // of x + 15, while k flicks the tail by one pixel.
        const qint64 px = x + 15 + pixelNearest(2 * std::sin(T / 1600));
        const Color fur(QStringLiteral("#c58a55"));
        // Within this branch dark is a colour and hides the bool parameter of the same name.
        const Color dark(QStringLiteral("#8a5a33"));
        fill(px, y - 4, 6, 3, fur);
        fill(px + 5, y - 6, 3, 3, fur);
        fill(px - 1, y - 5 - k, 1, 2, fur);
        fill(px + 6, y - 7, 1, 1, dark);
        fill(px, y - 1, 1, 1, dark);
        fill(px + 4, y - 1, 1, 1, dark);
        fill(px + 7, y - 5, 1, 1, color(QStringLiteral("ink")));
    } else if (name == QLatin1String("workshop")) {
        // The sparks fly only during the first 300 of every 2400 units of T.
        if (std::fmod(T, 2400) < 300) {
            const qint64 s3 = qint64(T) % 3;
            const qint64 s2 = qint64(T) % 2;
            fill(x + 22 + s3, y - 9 - s2, 1, 1, honeyL);
            fill(x + 24, y - 10, 1, 1, honeyL);
        }
    } else if (name == QLatin1String("gazebo")) {
        if (dark) {
            // Every third bulb is dim, and each step of n moves the dim ones one place left: bulbs
            // 0 and 3, then 2 and 5, then 1 and 4.
            const qint64 n = qint64(T / 400);
            for (qint64 i = 0; i < 6; ++i)
                fill(x + 4 + 3 * i, y - 13 + (i % 2), 1, 1, (n + i) % 3 == 0 ? Color(QStringLiteral("#8a6a3a")) : honeyL);
        }
    } else if (name == QLatin1String("pond")) {
        const double m = std::fmod(T, 3000);
        if (m / 3000 < 0.25) {
            // In the first quarter of the cycle the angle runs from 0 to pi, so the leap rises and
            // falls exactly once, reaching 4 pixels at m = 375.
            const qint64 j = pixelNearest(4 * std::sin(m / 3000 * 4 * std::numbers::pi));
            fill(x + 13, y - j, 2, 1, Color(QStringLiteral("#e8863a")));
        }
        fill(x + 8 + (qint64(T / 300) % 8), y, 2, 1, Color(255, 255, 255), 0.5);
    } else if (name == QLatin1String("lighthouse")) {
        if (dark) {
            const double theta = std::fmod(T / 900, 2 * std::numbers::pi);
            // The beam is a row of faint strips along a flattened ellipse, reaching about 40
            // pixels sideways but only 10 up or down, which makes it seem to turn in depth.
            for (int i = 1; i <= 29; ++i) {
                fill(pixelNearest(double(x) + 13 + 1.4 * i * std::cos(theta)),
                     pixelNearest(double(y) - 33 + 0.35 * i * std::sin(theta)) - 1, 1, 3, honeyL, 0.18);
            }
        }
    } else if (name == QLatin1String("swing")) {
        const double s = std::sin(T / 500);
        // s / 2 is the swing angle in radians, half a radian at most, so the seat moves about 5
        // pixels to each side. A single dot halfway to the pivot stands for the rope.
        const qint64 sx = pixelNearest(double(x) + 12 + 10 * std::sin(s / 2));
        const qint64 sy = pixelNearest(double(y) - 18 + 14 * std::cos(s / 2));
        fill((x + 12 + sx) / 2, (y - 18 + sy) / 2, 1, 1, color(QStringLiteral("woodDD")));
        fill(sx - 2, sy, 5, 1, color(QStringLiteral("wood")));
    } else if (name == QLatin1String("banya")) {
        // The puff shows for 300 units and hides for 300, while its climb of up to 10 pixels
        // repeats every 400, so successive puffs start at different heights.
        if (qint64(T / 300) % 2 == 0) {
            const double m = std::fmod(T / 40, 10);
            fill(x + 18 + pixelNearest(m / 4), y - 22 - pixelNearest(m), 2, 2, Color(QStringLiteral("#e6e2dc")), 0.6);
        }
        if (dark)
            fill(x + 15, y - 8, 4, 3, honeyL);
    } else {
        // Names not handled above go to the table. It passes colours as hex text and its own
        // opacity, which must still be multiplied by A here to fade like the other zones.
        ZoneLifeSpaces::draw(name, x, y, T, dark, spacePalette(),
                             [this, A](qint64 px, qint64 py, qint64 w, qint64 h, const QString& hex, double alpha) {
                                 fg_.fill(px, py, w, h, Color(hex), alpha * A);
                             });
    }
}
