// One island of the strip: its composed picture, windows, zone life,
// seasonal decor and the signs of neglect.
#include "ZazorWorld/engine/PixelWorldEngine.h"

#include "ZazorWorld/island/IslandComposer.h"

#include <cmath>

namespace {

using Color = PixelRaster::Color;

// Entries that don't hold exactly two numbers are skipped, and a house without a roof line gives
// an empty list.
QList<WorldAtlas::Point> roofPoints(const WorldAtlas::House& house)
{
    QList<WorldAtlas::Point> points;
    for (const QList<qint64>& point : house.roofLine.value_or(QList<QList<qint64>>())) {
        if (point.size() == 2)
            points.append({point.at(0), point.at(1)});
    }
    return points;
}

}  // namespace

// Up to six windows are all lit. Beyond that, seed 1 gives 7, 20, 33 and 46 for windows 0 to 3, so
// the last digits 7, 0, 3, 6 make them lit, dark, dark, lit. drawWindows and drawOverlays both ask
// here, so the glow falls on the panes that were drawn lit.
bool PixelWorldEngine::windowLit(qint64 seed, qint64 i, qint64 n, const QString& id)
{
    return !(n > 6 && id != QLatin1String("ours") && (seed * 7 + i * 13) % 10 < 5);
}

// Compares against the last few pictures before the text key is built. A match is not moved to the
// front, so the entry added earliest leaves first. The reference holds only until a later call
// changes the list.
const QByteArray& PixelWorldEngine::islandPixels(const ResolvedIsland& island, const QString& season, double fade)
{
    for (const RecentIsland& recent : recentIslands_) {
        // Exact comparison of doubles works here because drawIsland rounds fade to fixed steps.
        if (recent.fade == fade && recent.season == season && recent.island == island)
            return recent.pixels;
    }
    constexpr qsizetype kept = 8;
    recentIslands_.prepend({island, season, fade, cachedIslandPixels(island, season, fade)});
    if (recentIslands_.size() > kept)
        recentIslands_.removeLast();
    return recentIslands_.first().pixels;
}

const QByteArray& PixelWorldEngine::cachedIslandPixels(const ResolvedIsland& island, const QString& season,
                                                       double fade)
{
    QStringList decor;
    for (const IslandDecorItem& item : island.decor)
        decor.append(item.spot + QLatin1Char(':') + item.id);
    // Seventeen significant digits tell any two doubles apart, so different fades can't share a
    // key. Whole numbers get a decimal part: 0 becomes "0.0".
    QString fadeText = QString::number(fade, 'g', 17);
    if (!fadeText.contains(QLatin1Char('.')) && !fadeText.contains(QLatin1Char('e')))
        fadeText += QStringLiteral(".0");
    const QString key = QStringList{island.theme, island.house, island.left, island.right,
                                    QString::number(island.seed), decor.join(QLatin1Char(',')), season,
                                    fadeText}
                            .join(QLatin1Char('|'));
    const auto found = cache_.constFind(key);
    if (found != cache_.constEnd())
        return *found;
    QByteArray pixels = IslandComposer::compose(atlas_, island, season);
    if (fade > 0) {
        auto* p = reinterpret_cast<uchar*>(pixels.data());
        const double grey[3] = {90, 84, 76};
        for (qsizetype i = 0; i < pixels.size(); i += 4) {
            // Fully transparent pixels stay untouched, and alpha is left alone for the rest, so
            // the outline does not change.
            if (p[i + 3] == 0)
                continue;
            // Mixes each channel toward a warm grey: at fade 0.2 a red of 200 becomes 0.2 * 90 +
            // 0.8 * 200 = 178.
            for (int ch = 0; ch < 3; ++ch)
                p[i + ch] = uchar(pixelNearest(fade * grey[ch] + (1 - fade) * p[i + ch]));
        }
    }
    // The reference points into the hash and a later insert may invalidate it; islandPixels takes
    // its own copy at once.
    return *cache_.insert(key, pixels);
}

// Paints from back to front on the foreground layer. Only the focused island gets smoke, the
// sprout and the mascot, so the mascot's state changes once per frame at most.
void PixelWorldEngine::drawIsland(const ResolvedIsland& island, qint64 x, qint64 y, const Pass& pass, bool focused,
                                  qint64 age, double alpha)
{
    const IslandAging::Stage stage = IslandAging::stage(int(std::clamp<qint64>(age, INT_MIN, INT_MAX)),
                                                        pass.state.aging);
    const bool late = stage >= IslandAging::Stage::weeds;
    // Steps of one twentieth keep the number of cached pictures small. Age 22 gives 4 steps, or
    // 0.20; age 33 gives 0.30, which the cap lowers to 0.28.
    const double fade = late ? std::min(0.28, double(pixelNearest(double(age) / 110 * 20)) / 20) : 0;
    fg_.draw(islandPixels(island, pass.state.season, fade), atlas_.island.w, 0, 0, atlas_.island.w, atlas_.island.h, x,
             y, alpha, false);
    // Without house data the island keeps its composed picture, and everything after this point is
    // left out, the mascot's walk included.
    const auto house = atlas_.houses.constFind(island.house);
    if (house == atlas_.houses.constEnd())
        return;
    drawWindows(island, *house, x, y, pass.dark, alpha);
    const bool aged = stage > IslandAging::Stage::fresh;
    drawZone(island.left, x + atlas_.island.slots.left, y + atlas_.island.ty, pass.dark, aged, pass.T, alpha);
    drawZone(island.right, x + atlas_.island.slots.right, y + atlas_.island.ty, pass.dark, aged, pass.T, alpha);
    drawSeasonDecor(house->roofLine, x, y, pass.state.season, pass.T, alpha);
    drawAging(*house, x, y, stage, pass.T, alpha);
    if (!focused)
        return;
    if (pass.state.halloween)
        drawHalloweenPieces(x, y, pass.dark, pass.T);
    // Puffs are born more than 280 ms apart, however high the frame rate is.
    if (house->chimney && !pass.state.still && pass.T - lastSmoke_ > 280) {
        smoke_.append({double(x + house->chimney->x), double(y + house->chimney->y), 0.85, 1.0});
        lastSmoke_ = pass.T;
    }
    // Has to come before drawVovuvado, which reads the box and lantern position set here.
    walk(x, y, pass.state.still, pass.T, pass.D);
    const std::optional<QString> sprout = pass.state.sprouts.value(focus_, std::nullopt);
    if (sprout)
        drawSprout(island, x, y, *sprout);
    drawVovuvado(fg_, pass.state, pass.T);
}

void PixelWorldEngine::drawWindows(const ResolvedIsland& island, const WorldAtlas::House& house, qint64 x, qint64 y,
                                   bool dark, double alpha)
{
    const qint64 n = house.windows.size();
    for (qint64 i = 0; i < n; ++i) {
        const WorldAtlas::Window& window = house.windows.at(i);
        const bool glass = window.glass.value_or(false);
        Color fill;
        if (!dark)
            fill = glass ? Color(QStringLiteral("#a9cfe4")) : color(QStringLiteral("glassDay"));
        else if (!windowLit(island.seed, i, n, window.id))
            fill = glass ? Color(QStringLiteral("#2a3a4e")) : color(QStringLiteral("glassOff"));
        else
            fill = color(QStringLiteral("honeyL"));
        fg_.fill(x + window.x, y + window.y, window.w, window.h, fill, alpha);
        // Plain windows at least 5 wide get an upright bar: for width 5 it covers column 2, the
        // middle one.
        if (!glass && window.w >= 5)
            fg_.fill(x + window.x + window.w / 2, y + window.y, 1, window.h, color(QStringLiteral("woodDD")), alpha);
    }
}

// A web hanging from the corner (cx, cy): two arms, a diagonal and four pixels between them. s is
// 1 to spread right and -1 to spread left, so it mirrors the x offsets only.
void PixelWorldEngine::drawWeb(qint64 cx, qint64 cy, qint64 s, double alpha)
{
    const Color thread(QStringLiteral("#ece8e0"));
    for (qint64 k = 0; k <= 5; ++k) {
        fg_.fill(cx + s * k, cy, 1, 1, thread, alpha);
        fg_.fill(cx, cy + k, 1, 1, thread, alpha);
    }
    for (qint64 k = 0; k <= 4; ++k)
        fg_.fill(cx + s * k, cy + k, 1, 1, thread, alpha);
    for (const auto& [dx, dy] : {std::pair{3, 1}, {1, 3}, {2, 4}, {4, 2}})
        fg_.fill(cx + dx * s, cy + dy, 1, 1, thread, alpha);
}

// Signs add up: each later stage draws those of the earlier ones too. The early returns rely on
// the order of the Stage values.
void PixelWorldEngine::drawAging(const WorldAtlas::House& house, qint64 x, qint64 y, IslandAging::Stage stage,
                                 double T, double alpha)
{
    using Stage = IslandAging::Stage;
    if (stage < Stage::dust)
        return;
    const QList<WorldAtlas::Point> roof = roofPoints(house);
    const qint64 ty = atlas_.island.ty;
    const QList<IslandAging::Speck>& specks = IslandAging::dustSpecks();
    if (!roof.isEmpty()) {
        // The first stage uses the first 31 specks, so the table must hold at least that many;
        // later stages use it whole.
        const qsizetype count = stage == Stage::dust ? 31 : specks.size();
        for (qsizetype i = 0; i < count; ++i) {
            const IslandAging::Speck& speck = specks.at(i);
            // speck.a picks a roof point by fraction: 0.5 of 40 points gives index 20. The minimum
            // keeps a fraction of 1 inside the list.
            const WorldAtlas::Point& point =
                roof.at(std::min<qsizetype>(roof.size() - 1, qsizetype(speck.a * double(roof.size()))));
            if (point.y < 0)
                continue;
            // speck.b is how far the speck has come from the roof to the ground: with the roof at
            // 20, the ground at 60 and b 0.25 it lands on row 30.
            fg_.fill(x + point.x, y + point.y + qint64(speck.b * double(ty - point.y)), 1, 1,
                     Color(QStringLiteral("#b8b2a8")), alpha * (0.45 + 0.4 * speck.c));
        }
    }
    if (stage < Stage::weeds)
        return;
    for (qint64 L = atlas_.island.left + 3; L < atlas_.island.right - 3; L += 5) {
        const qint64 sway = pixelNearest(0.6 * std::sin(T / 600 + double(L)));
        // Adding L to the phase keeps the blades from swaying together; the shift is one pixel at
        // most.
        const qint64 k = 3 + (7 * L % 4);
        // L grows by an odd step, so its parity, and with it the colour, alternates from blade to
        // blade.
        fg_.fill(x + L + sway, y + ty - k, 1, k, Color(L % 2 != 0 ? QStringLiteral("#8a9a3a") : QStringLiteral("#7da23a")),
                 alpha);
    }
    if (stage < Stage::webs)
        return;
    std::optional<WorldAtlas::Point> leftmost, rightmost;
    for (const WorldAtlas::Point& point : roof) {
        if (point.y < 0)
            continue;
        if (!leftmost || point.x < leftmost->x)
            leftmost = point;
        if (!rightmost || point.x > rightmost->x)
            rightmost = point;
    }
    // Both ends are set from the same points, so when one exists the other does too.
    if (leftmost) {
        drawWeb(x + leftmost->x + 1, y + leftmost->y + 2, 1, alpha * 0.9);
        drawWeb(x + rightmost->x - 1, y + rightmost->y + 2, -1, alpha * 0.9);
    }
    // Only the first four windows get webs, from the left corner for even indexes and the right
    // corner for odd ones.
    for (qsizetype i = 0; i < std::min<qsizetype>(4, house.windows.size()); ++i) {
        const WorldAtlas::Window& window = house.windows.at(i);
        if (i % 2 != 0)
            drawWeb(x + window.x + window.w - 1, y + window.y, -1, alpha * 0.7);
        else
            drawWeb(x + window.x, y + window.y, 1, alpha * 0.7);
    }
    // The remainders scatter fourteen dashes the same way in each frame: k = 3 gives 39 % 38 = 1
    // and 21 % 6 = 3, so x + 47 and 4 rows above the ground line.
    for (qint64 k = 0; k <= 13; ++k)
        fg_.fill(x + 46 + (13 * k % 38), y + ty - 1 - (7 * k % 6), 2, 1, Color(QStringLiteral("#4c6a33")), alpha);
}
