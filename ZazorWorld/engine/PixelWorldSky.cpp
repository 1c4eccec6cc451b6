// The sky behind the islands, the chimney smoke among them and the weather
// over the finished picture.
#include "ZazorWorld/engine/PixelWorldEngine.h"

#include <cmath>
#include <numbers>

namespace {

using Color = PixelRaster::Color;

// drawLeaves() has its own colours for "autumn" alone, so a season added here falls as petals
// unless that choice changes too.
bool hasLeaves(const QString& season)
{
    return season == QLatin1String("autumn") || season == QLatin1String("spring") || season == QLatin1String("nauryz");
}

bool hasSnow(const QString& season)
{
    return season == QLatin1String("winter") || season == QLatin1String("newyear");
}

}  // namespace

void PixelWorldEngine::makeSky(const SkyLook& look)
{
    PixelRaster sky(width_, height_);
    // Bands count from 1, so band(1) mixes at 0 and band(12) at 1, with eleven equal steps between
    // them.
    const auto band = [&look](qint64 i) { return Color::mix(look.top, look.bottom, double(i - 1) / 11); };
    for (qint64 i = 1; i <= 12; ++i) {
        // Both edges come from the same rounded formula, so the bands meet without gaps whatever
        // the height: with 100 rows they start at 0, 8, 16, 25 and so on.
        const qint64 y0 = (i - 1) * height_ / 12;
        sky.fill(0, y0, width_, i * height_ / 12 - y0, band(i), 1);
    }
    // A one-row checkerboard on each seam softens the steps.
    for (qint64 i = 1; i <= 11; ++i) {
        // The last row of band i, which takes every second pixel from the band below. With fewer
        // than 12 rows the first bands are empty and the result is -1, hence the check.
        const qint64 row = i * height_ / 12 - 1;
        if (row < 0)
            continue;
        for (qint64 x = i % 2 != 0 ? 0 : 1; x < width_; x += 2)
            sky.blend(x, row, band(i + 1), 1);
    }
    sky_ = std::move(sky);
}

void PixelWorldEngine::drawStars(const SkyLook& look, double T)
{
    for (const Star& star : stars_) {
        // k swings between 0 and 1, and each star's own p shifts its phase so they don't twinkle
        // together. Below 0.3 the star is left out; above that its opacity runs from about 0.55 to
        // 1 times look.stars.
        const double k = (std::sin(T / 600 + star.p) + 1) * 0.5;
        if (k > 0.3)
            frame_.fill(star.x, star.y, 1, 1, {255, 248, 220}, look.stars * (0.35 + 0.65 * k));
    }
}

void PixelWorldEngine::drawSunOrMoon(const SkyLook& look)
{
    const qint64 cx = pixelNearest(0.82 * double(width_));
    const qint64 cy = pixelNearest(look.sunY * double(height_));
    // A look with both a moon and a sun shows the moon only.
    if (look.moon) {
        frame_.disc(cx, cy, 6, *look.moon, 1);
        frame_.fill(cx - 2, cy - 1, 2, 2, Color(QStringLiteral("#d8d0b0")), 1);
    } else if (look.sun) {
        frame_.disc(cx, cy, 10, *look.sun, 0.22);
        frame_.disc(cx, cy, 6, *look.sun, 1);
    }
}

void PixelWorldEngine::drawClouds(const SkyLook& look, double D)
{
    for (Cloud& cloud : clouds_) {
        cloud.x += D * cloud.v * 0.004;
        // The cloud leaves fully before it returns: it restarts with its right edge 10 pixels left
        // of the picture.
        if (cloud.x > double(width_ + 20))
            cloud.x = double(-10 - cloud.w);
        const qint64 X = pixelNearest(cloud.x);
        const qint64 Y = pixelNearest(cloud.y);
        const qint64 w = cloud.w;
        frame_.fill(X, Y + 2, w, 3, look.cloud, 1);
        frame_.fill(X + 2, Y + 1, w - 4, 1, look.cloud, 1);
        // The narrow-cloud cases keep the two top layers at least 2 pixels wide, where the
        // division would give 1 or less. A cloud 12 wide gets layers of 12, 8, 4 and 4.
        frame_.fill(X + 3, Y, w < 8 ? 2 : w / 2 - 2, 1, look.cloud, 1);
        frame_.fill(X + w / 2, Y - 1, w < 6 ? 2 : w / 3, 2, look.cloud, 1);
    }
}

void PixelWorldEngine::drawSmoke(bool dark, double D)
{
    const Color grey(dark ? QStringLiteral("#9aa0b8") : QStringLiteral("#e6e2dc"));
    // Walking backwards lets removeAt() drop a puff without skipping the one that moves into its
    // place. The reference is dead after the removal, so the loop must go on at once.
    for (qsizetype i = smoke_.size() - 1; i >= 0; --i) {
        Puff& puff = smoke_[i];
        puff.y -= 0.011 * D;
        puff.x += 0.004 * D;
        puff.a -= 0.00032 * D;
        puff.s += 0.0012 * D;
        if (puff.a <= 0) {
            smoke_.removeAt(i);
            continue;
        }
        const qint64 n = pixelNearest(puff.s);
        // Smoke goes into fg_, not into frame_ like the rest of the sky.
        fg_.fill(pixelNearest(puff.x), pixelNearest(puff.y), n, n, grey, puff.a);
    }
}

void PixelWorldEngine::drawWeather(const State& state, bool dark, double T, double D)
{
    // A still picture leaves the lists as they are, neither moved nor cleared, so the weather
    // resumes where it stopped.
    if (state.still)
        return;
    // Clearing makes the next leafy season start with an empty sky and fill up again. The flakes
    // are not cleared, because drawSnow() only moves those it finds.
    if (hasLeaves(state.season))
        drawLeaves(state.season, T, D);
    else
        leaves_.clear();
    if (hasSnow(state.season))
        drawSnow(T, D);
    if (state.season == QLatin1String("newyear") && dark)
        drawFireworks(T, D);
    else
        fireworks_.clear();
}

void PixelWorldEngine::drawLeaves(const QString& season, double T, double D)
{
    static const Color autumn[3] = {Color(QStringLiteral("#e0a030")), Color(QStringLiteral("#d0702a")),
                                    Color(QStringLiteral("#f2c040"))};
    static const Color petals[3] = {Color(QStringLiteral("#f4a6c0")), Color(QStringLiteral("#ffffff")),
                                    Color(QStringLiteral("#f7c6d6"))};
    const Color* colors = season == QLatin1String("autumn") ? autumn : petals;
    // At most one leaf joins per call, so the fall thickens gradually until there are 26. After
    // that leaves are only recycled from the bottom to the top, each keeping the colour it was
    // created with.
    if (leaves_.size() <= 25) {
        const double x = double(width_) * random();
        const double v = 0.15 + 0.2 * random();
        const double p = 6 * random();
        // The remainder keeps the index inside the array even for a random value of exactly 1.
        const Color c = colors[qint64(3 * random()) % 3];
        leaves_.append({x, -2, v, p, c});
    }
    for (Leaf& leaf : leaves_) {
        leaf.y += D * leaf.v * 0.05;
        leaf.x += 0.25 * std::sin(T / 500 + leaf.p);
        if (leaf.y > double(height_)) {
            leaf.y = -2;
            leaf.x = double(width_) * random();
        }
        frame_.fill(pixelNearest(leaf.x), pixelNearest(leaf.y), 1 + (qint64(T / 200 + leaf.p) % 2), 1, leaf.c, 1);
    }
}

void PixelWorldEngine::drawSnow(double T, double D)
{
    // The remainder below brings a flake that drifted past the right edge back in at the left; the
    // minimum of 1 avoids dividing by zero in an empty picture.
    const qint64 fold = std::max<qint64>(width_, 1);
    for (Flake& flake : flakes_) {
        flake.y += D * flake.v * 0.05;
        flake.x += 0.06 * std::sin(T / 700 + flake.p);
        if (flake.y > double(height_)) {
            flake.y = -2;
            flake.x = double(width_) * random();
        }
        frame_.fill(pixelNearest(flake.x) % fold, pixelNearest(flake.y), 1, 1, {255, 255, 255}, 1);
    }
}

void PixelWorldEngine::drawFireworks(double T, double D)
{
    static const Color colors[4] = {Color(QStringLiteral("#e0563a")), Color(QStringLiteral("#FFD37E")),
                                    Color(QStringLiteral("#6ac8a0")), Color(QStringLiteral("#a4bbff"))};
    if (T - lastFirework_ > 1400) {
        const double bx = random() * double(width_ - 30) + 15;
        const double by = 30 * random() + 8;
        const Color c = colors[qint64(4 * random()) % 4];
        for (int k = 0; k < 14; ++k) {
            // Fourteen sparks leave one point at equal angles and equal speed, forming a ring.
            // They fade out after about 833 units of T, well before the next burst can start at
            // 1400.
            const double theta = 2 * std::numbers::pi * k / 14;
            fireworks_.append({bx, by, 0.03 * std::cos(theta), 0.03 * std::sin(theta), 1.0, c});
        }
        lastFirework_ = T;
    }
    for (qsizetype i = fireworks_.size() - 1; i >= 0; --i) {
        Spark& spark = fireworks_[i];
        spark.x += D * spark.vx;
        spark.y += D * spark.vy + 0.002 * D;
        spark.a -= 0.0012 * D;
        if (spark.a <= 0) {
            fireworks_.removeAt(i);
            continue;
        }
        frame_.fill(pixelNearest(spark.x), pixelNearest(spark.y), 1, 1, spark.c, spark.a);
    }
}
