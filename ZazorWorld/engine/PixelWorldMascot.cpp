// The mascot's walk and lantern, the sprout planter, and the overlays of the
// focused island drawn after the night tint: lit windows, glows, marks and
// the beacon.
#include "ZazorWorld/engine/PixelWorldEngine.h"

#include "ZazorWorld/rules/WorldMarks.h"

#include <cmath>

namespace {

using Color = PixelRaster::Color;

// The mascot's box.
const qint64 mascotWidth = 13;
const qint64 mascotHeight = 12;

}  // namespace

// Advances the mascot and stores its box and lantern position for drawVovuvado, drawOverlays and
// hit. The position is in frame coordinates and is held within the island's edges, so a sliding
// island carries the mascot along.
void PixelWorldEngine::walk(qint64 x, qint64 y, bool still, double T, double D)
{
    qint64 k = 0;
    if (still) {
        vovuvadoX_ = double(x + 30);
    } else {
        // Five pixels per second: a frame of 16 ms moves it by 0.08, which is why the position is
        // kept as a double and rounded only for drawing.
        vovuvadoX_ += 0.005 * D * double(vovuvadoDir_);
        const double lo = double(x + atlas_.island.left + 3);
        // The box is 13 wide, so stopping at right - 14 leaves one pixel before the edge.
        const double hi = double(x + atlas_.island.right - 14);
        if (vovuvadoX_ > hi) {
            vovuvadoX_ = hi;
            vovuvadoDir_ = -1;
        }
        if (vovuvadoX_ < lo) {
            vovuvadoX_ = lo;
            vovuvadoDir_ = 1;
        }
        // Alternates between 0 and 1 every 160 ms and lifts the box by that pixel, in time with
        // the "step" picture chosen in drawVovuvado.
        k = qint64(T / 160) % 2;
    }
    const qint64 px = pixelNearest(vovuvadoX_);
    vovuvadoBox_ = Box{px, y + atlas_.island.ty - 9 - k, mascotWidth, mascotHeight};
    const WorldAtlas::Lantern& lantern = atlas_.lantern;
    // Facing left mirrors the lantern inside the box: with dx 10 and width 2 it sits at px + 10
    // facing right and at px + 1 facing left.
    lanternX_ = vovuvadoDir_ > 0 ? px + lantern.dx : px + mascotWidth - lantern.dx - lantern.w;
}

// Changes no state, because under a dark sky it runs twice in a frame: on the foreground layer and
// again over the tinted frame. Both passes must land on the same pixels.
void PixelWorldEngine::drawVovuvado(PixelRaster& raster, const State& state, double T) const
{
    if (!vovuvadoBox_)
        return;
    const Box& box = *vovuvadoBox_;
    QString name = QStringLiteral("idle");
    if (!state.still) {
        // The blink lasts 140 ms of every 3200 and wins over the step. At T 3300 the remainder is
        // 100, so it blinks; at 3400 it is 200, and 3400 / 160 = 21 is odd, so it steps.
        if (std::fmod(T, 3200) < 140)
            name = QStringLiteral("blink");
        else if (qint64(T / 160) % 2 == 1)
            name = QStringLiteral("step");
    }
    const auto frame = vovuvadoFrames_.constFind(name);
    if (frame != vovuvadoFrames_.constEnd()) {
        const bool right = vovuvadoDir_ > 0;
        // The offset is mirrored along with the picture: with ox 1 and width 10 the sprite starts
        // at box.x + 1 facing right and box.x + 2 facing left.
        const qint64 fx = right ? box.x + frame->ox : box.x + mascotWidth - frame->ox - frame->w;
        raster.draw(frame->pixels, frame->w, 0, 0, frame->w, frame->h, fx, box.y + frame->oy, 1, !right);
    }
    const WorldAtlas::Lantern& lantern = atlas_.lantern;
    const qint64 ly = box.y + lantern.dy;
    raster.fill(lanternX_, ly - 1, lantern.w, 1, Color(lantern.handle), 1);
    // The handle takes the row above, so the body is one row shorter and the whole lantern is
    // lantern.h high.
    raster.fill(lanternX_, ly, lantern.w, lantern.h - 1, Color(state.lantern ? lantern.on : lantern.off), 1);
}

// The planter stands just left of the house sprite, so without that sprite there is no place for
// it and nothing is drawn.
void PixelWorldEngine::drawSprout(const ResolvedIsland& island, qint64 x, qint64 y, const QString& stage)
{
    const auto house = atlas_.sprites.constFind(QStringLiteral("house/") + island.house);
    if (house == atlas_.sprites.constEnd())
        return;
    const qint64 px = x + house->ox - 8;
    const qint64 g = y + atlas_.island.ty;
    fg_.fill(px - 1, g - 1, 9, 2, color(QStringLiteral("woodDD")), 1);
    // Covers the upper row of the wooden box except one pixel at each end, which leaves a rim
    // around the soil.
    fg_.fill(px, g - 1, 7, 1, Color(WorldMarks::colors().value(QStringLiteral("soil"))), 1);
    for (const WorldMarks::Pixel& pixel : WorldMarks::sprout(stage))
        fg_.fill(px + pixel.x, g + pixel.y - 1, pixel.w, pixel.h, Color(WorldMarks::colors().value(pixel.key)), 1);
}

// Draws straight on the finished frame, after the tint, so lights and marks keep their full
// colour. The island is taken to be at rest in its focused place, which is why render calls this
// only once the slide is over.
void PixelWorldEngine::drawOverlays(const ResolvedIsland& island, const Pass& pass)
{
    const auto X = qint64(PixelScene::islandX(focus_, double(focus_), width_));
    const double T = pass.T;
    if (pass.state.halloween)
        drawHalloweenOverlay(X, pass.dark);
    if (pass.dark) {
        const auto house = atlas_.houses.constFind(island.house);
        if (house != atlas_.houses.constEnd()) {
            const qint64 n = house->windows.size();
            for (qint64 i = 0; i < n; ++i) {
                const WorldAtlas::Window& window = house->windows.at(i);
                if (!windowLit(island.seed, i, n, window.id))
                    continue;
                // A faint halo two pixels wide on each side, laid before the opaque pane: a 5 by 6
                // window gets a 9 by 10 glow.
                frame_.fill(X + window.x - 2, top_ + window.y - 2, window.w + 4, window.h + 4,
                            color(QStringLiteral("honeyL")), 0.12);
                frame_.fill(X + window.x, top_ + window.y, window.w, window.h, color(QStringLiteral("honeyL")), 1);
            }
        }
        // The first drawing went under the tint; this one brings the mascot back in its own
        // colours.
        drawVovuvado(frame_, pass.state, T);
        if (pass.state.lantern && vovuvadoBox_)
            frame_.disc(lanternX_ + 1, vovuvadoBox_->y + 9, 6, color(QStringLiteral("honeyL")),
                        0.2 + 0.05 * std::sin(T / 120));
    }
    // At least 1, so the remainder below never divides by zero. With 3 variants, seed 7 picks body
    // 1 of the theme.
    const qint64 variants = std::max<qint64>(atlas_.island.bodyVariants, 1);
    const auto body = atlas_.bodies.constFind(QStringLiteral("%1/%2").arg(island.theme).arg(island.seed % variants));
    if (body != atlas_.bodies.constEnd()) {
        const double strength = pass.dark ? 0.35 : 0.2;
        for (qsizetype N = 0; N < body->crystals.size(); ++N) {
            const WorldAtlas::Point& crystal = body->crystals.at(N);
            // Each crystal pulses between zero and full strength, and the 1.3 offset keeps
            // neighbours out of step. In a still view T is 0, so the glow holds one phase.
            frame_.disc(X + crystal.x, top_ + crystal.y, 4, color(QStringLiteral("honeyL")),
                        strength * (0.5 + 0.5 * std::sin(T / 700 + 1.3 * double(N))));
        }
    }
    drawMarks(island, X, pass.state, T);
    const std::optional<qint64> level = pass.state.beacons.value(focus_, std::nullopt);
    if (level)
        drawBeacon(island, X, *level, pass.state.still, T);
}

void PixelWorldEngine::drawMarks(const ResolvedIsland& island, qint64 X, const State& state, double T)
{
    const auto house = atlas_.sprites.constFind(QStringLiteral("house/") + island.house);
    // The mark floats 5 pixels above the house sprite; without a sprite it falls back to row 5 of
    // the island.
    const qint64 houseY = (house != atlas_.sprites.constEnd() ? house->oy : 10) - 5;
    const qint64 zoneY = atlas_.island.ty - 22;
    const std::tuple<const char*, qint64, qint64> anchors[3] = {{"house", 65, houseY},
                                                               {"left", atlas_.island.slots.left + 13, zoneY},
                                                               {"right", atlas_.island.slots.right + 13, zoneY}};
    for (int j = 0; j < 3; ++j) {
        const auto& [place, ax, ay] = anchors[j];
        const auto mark = state.marks.constFind(QLatin1String(place));
        // An area with no entry and one with a count of zero or less both show no mark.
        if (mark == state.marks.constEnd() || mark->count <= 0)
            continue;
        // The phase depends on the anchor's index, so the three marks don't bob together.
        const qint64 bob = state.still ? 0 : pixelNearest(std::sin(T / 380 + 2 * j));
        const qint64 mx = X + ax;
        const qint64 my = top_ + ay + bob;
        const Color c = mark->hot ? Color(QStringLiteral("#ff7a5a")) : color(QStringLiteral("honeyL"));
        // Opacity swings between 0.5 and 1; the four outer pixels get half of it, which softens
        // the tips of the cross.
        const double q = 0.75 + 0.25 * std::sin(T / 240 + j);
        frame_.fill(mx, my - 1, 1, 3, c, q);
        frame_.fill(mx - 1, my, 3, 1, c, q);
        for (const auto& [dx, dy] : {std::pair{0, -2}, {0, 2}, {-2, 0}, {2, 0}})
            frame_.fill(mx + dx, my + dy, 1, 1, c, q / 2);
    }
}

// Three keys borrow from the atlas palette so that the beacon matches the island; the rest come
// from the marks' own colours, with magenta for an unknown key.
PixelRaster::Color PixelWorldEngine::beaconColor(const QString& key) const
{
    if (key == QLatin1String("wood"))
        return color(QStringLiteral("woodDD"));
    if (key == QLatin1String("lit") || key == QLatin1String("glow"))
        return color(QStringLiteral("honeyL"));
    return Color(WorldMarks::colors().value(key, QStringLiteral("#ff00ff")));
}

void PixelWorldEngine::drawBeacon(const ResolvedIsland& island, qint64 X, qint64 level, bool still, double T)
{
    // An unknown house gives a default value, which is then treated as having an empty roof line.
    const WorldAtlas::House house = atlas_.houses.value(island.house);
    const std::optional<WorldMarks::Anchor> anchor =
        WorldMarks::beaconAnchor(house.roofLine.value_or(QList<QList<qint64>>()));
    if (!anchor)
        return;
    for (const WorldMarks::Pixel& pixel : WorldMarks::beacon(level)) {
        const bool glow = pixel.key == QLatin1String("glow");
        // Only the glow is translucent: it breathes between 0.14 and 0.30 and rests at the middle,
        // 0.22, in a still view.
        const double alpha = glow ? (still ? 0.22 : 0.22 + 0.08 * std::sin(T / 300)) : 1;
        frame_.fill(X + anchor->x + pixel.x, top_ + anchor->y + pixel.y, pixel.w, pixel.h, beaconColor(pixel.key), alpha);
    }
}
