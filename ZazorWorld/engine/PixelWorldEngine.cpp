/*
 * Composes each frame from layers and answers what lies under a point of it. resize sets the
 * island row's top, scatters or stretches the stars and clouds, and drops the sky key so that the
 * next render rebuilds the backdrop. render stacks sky, neighbouring islands, focused island,
 * smoke, tint, overlays and weather, and moves the slide between islands along. hit reads the
 * focus and mascot box left by the last render, so it finds nothing until a frame has been drawn.
 */
#include "ZazorWorld/engine/PixelWorldEngine.h"

#include <algorithm>
#include <cmath>

namespace {

const qint64 frameWidth = 130;
const qint64 frameHeight = 176;
// A slide between islands takes this many milliseconds.
const double slideTime = 480;

}  // namespace

const QHash<PixelScene::Sky, PixelWorldEngine::SkyLook>& PixelWorldEngine::skyLooks()
{
    using C = PixelRaster::Color;
    static const QHash<PixelScene::Sky, SkyLook> table{
        {PixelScene::Sky::morning,
         {C("#f0ae86"), C("#fde7cc"), 0, C("#fff1c9"), std::nullopt, 0.3, C("#ff9a6a"), 0.1, C("#fff3e6")}},
        {PixelScene::Sky::day,
         {C("#6fb2e2"), C("#d6edf9"), 0, C("#fff6d8"), std::nullopt, 0.1, std::nullopt, 0, C("#ffffff")}},
        {PixelScene::Sky::evening,
         {C("#2e2652"), C("#ec8c5c"), 0.35, C("#ffb070"), std::nullopt, 0.45, C("#6a2f4a"), 0.26, C("#f2a88a")}},
        {PixelScene::Sky::night,
         {C("#0b1230"), C("#2a3366"), 1.0, std::nullopt, C("#f3edd2"), 0.12, C("#141c48"), 0.55, C("#2f3866")}},
    };
    return table;
}

PixelWorldEngine::PixelWorldEngine(WorldAtlas atlas)
    : atlas_(std::move(atlas)), frame_(frameWidth, frameHeight), fg_(frameWidth, frameHeight)
{
    for (auto it = atlas_.palette.begin(); it != atlas_.palette.end(); ++it)
        palette_.insert(it.key(), PixelRaster::Color(it.value()));
    for (const char* name : {"idle", "blink", "step"}) {
        const auto sprite = atlas_.sprites.constFind(QStringLiteral("vovuvado/") + QLatin1String(name));
        if (sprite == atlas_.sprites.constEnd())
            continue;
        Frame cut{QByteArray(qsizetype(sprite->w * sprite->h * 4), '\0'), sprite->w, sprite->h, sprite->ox, sprite->oy};
        for (qint64 r = 0; r < sprite->h; ++r) {
            // Four bytes per pixel, so row r starts at ((y + r) * width + x) * 4 in the atlas:
            // with width 100, x 5, y 2 and r 1 that is byte 1220.
            memcpy(cut.pixels.data() + r * sprite->w * 4,
                   atlas_.pixels.constData() + ((sprite->y + r) * atlas_.width + sprite->x) * 4, size_t(sprite->w * 4));
        }
        vovuvadoFrames_.insert(QLatin1String(name), cut);
    }
    // The generator starts from a fixed state, so these draws and those in resize give the same
    // layout on each run. Adding or dropping one call shifts everything drawn after it.
    for (int i = 0; i < 90; ++i) {
        const double x = 400 * random();
        const double y = 176 * random();
        const double v = 0.25 + 0.35 * random();
        const double p = 6 * random();
        flakes_.append({x, y, v, p});
    }
    resize(frameWidth, frameHeight, 0, false);
}

double PixelWorldEngine::random()
{
    // A 32-bit xorshift: a non-zero state never becomes zero, so the result lies strictly between
    // 0 and 1. From state 31 the first value is about 0.00195.
    randomState_ ^= randomState_ << 13;
    randomState_ ^= randomState_ >> 17;
    randomState_ ^= randomState_ << 5;
    return double(randomState_) / 4294967296.0;
}

PixelRaster::Color PixelWorldEngine::color(const QString& name) const
{
    // An unknown name shows up as magenta instead of failing.
    return palette_.value(name, PixelRaster::Color(255, 0, 255));
}

void PixelWorldEngine::resize(qint64 width, qint64 height, qint64 lift, bool keepSky)
{
    const qint64 oldWidth = width_;
    const qint64 oldHeight = height_;
    width_ = std::max<qint64>(width, frameWidth);
    height_ = std::max<qint64>(height, 40);
    lift_ = std::max<qint64>(lift, 0);
    // Height 176 gives base 50, and a lift of 20 then moves the islands up to row 30. From height
    // 128 down the base is 2, which is also the highest row a lift can reach.
    const qint64 base = height_ >= 128 ? height_ - 126 : 2;
    top_ = std::max<qint64>(2, base - lift_);
    frame_ = PixelRaster(width_, height_);
    fg_ = PixelRaster(width_, height_);
    // The cached sky has the old size; without this reset render would go on copying it while the
    // hour stays the same.
    skyKey_.reset();
    // With nothing to stretch, as on the constructor's call, the code falls through to a fresh
    // scatter even if keepSky is set.
    if (keepSky && (!stars_.isEmpty() || !clouds_.isEmpty())) {
        const double sx = double(width_) / double(std::max<qint64>(oldWidth, 1));
        const double sy = double(height_) / double(std::max<qint64>(oldHeight, 1));
        for (Star& star : stars_)
            star = {qint64(sx * double(star.x)), qint64(sy * double(star.y)), star.p};
        for (Cloud& cloud : clouds_)
            cloud = {sx * cloud.x, sy * cloud.y, cloud.w, cloud.v};
        return;
    }
    stars_.clear();
    const qint64 starCount = pixelNearest(double(width_ * height_) / 170);
    for (qint64 i = 0; i < starCount; ++i) {
        const auto x = qint64(random() * double(width_));
        // Stars keep to the upper 62 percent, which is rows 0 to 109 at height 176.
        const auto y = qint64(random() * double(height_) * 0.62);
        const double p = 6 * random();
        stars_.append({x, y, p});
    }
    clouds_.clear();
    const qint64 cloudCount = std::max<qint64>(pixelNearest(double(width_) / 38), 3);
    for (qint64 i = 0; i < cloudCount; ++i) {
        const double x = random() * double(width_);
        const double y = random() * double(height_) * 0.3 + 6;
        const auto w = qint64(16 * random()) + 10;
        const double v = 0.8 * random() + 0.5;
        clouds_.append({x, y, w, v});
    }
}

// Position along the strip in island indexes, eased from from_ to focus_. A still view counts as a
// finished slide.
double PixelWorldEngine::slidePosition(double T, bool still) const
{
    const double p = still ? 1 : std::min((T - slideStart_) / slideTime, 1.0);
    return from_ + (double(focus_) - from_) * PixelScene::easeInOut(p);
}

const PixelRaster& PixelWorldEngine::render(const State& state, double t, double dt)
{
    const double T = state.still ? 0 : t;
    const double D = state.still ? 0 : dt;
    const SkyLook& look = skyLooks()[state.sky];
    const bool dark = state.sky == PixelScene::Sky::evening || state.sky == PixelScene::Sky::night;
    const qint64 count = state.islands.size();
    // The empty list is handled apart because std::clamp requires its upper bound not to be below
    // its lower one, and count - 1 would be -1.
    const qint64 c = count == 0 ? 0 : std::clamp<qint64>(state.current, 0, count - 1);
    if (focus_ < 0) {
        focus_ = c;
        from_ = double(c);
    } else if (c != focus_) {
        // Must run before focus_ changes: the new slide starts where the old one stands now, so a
        // change of target in mid-slide does not jump.
        from_ = slidePosition(T, state.still);
        focus_ = c;
        slideStart_ = T;
        // Puffs are stored in frame coordinates above the old island's chimney, so they can't
        // follow the strip.
        smoke_.clear();
    }
    const double p = state.still ? 1 : std::min((t - slideStart_) / slideTime, 1.0);
    const double g = from_ + (double(focus_) - from_) * PixelScene::easeInOut(p);
    shown_ = g;

    if (!sky_ || skyKey_ != state.sky) {
        makeSky(look);
        skyKey_ = state.sky;
    }
    frame_.assign(*sky_);
    if (look.stars > 0)
        drawStars(look, T);
    drawSunOrMoon(look);
    drawClouds(look, D);

    // Islands and smoke go on their own layer so that the tint below colours them and leaves the
    // sky as it is.
    fg_.clear();
    const Pass pass{state, dark, T, D};
    // Neighbours are drawn first, which keeps the focused island on top wherever they overlap.
    for (qint64 j = 0; j < count; ++j) {
        if (j == focus_)
            continue;
        const auto x = qint64(PixelScene::islandX(j, g, width_));
        if (x > width_ || x + 130 < 0)
            continue;
        // Runs from 1 at the slide position to 0 a whole island away. Half an island away it is
        // 0.5, which sets the island 5 pixels lower at alpha 0.775.
        const double near = std::max(0.0, 1 - std::abs(double(j) - g));
        const qint64 y = top_ + pixelNearest((1 - near) * 10);
        drawIsland(state.islands.at(j), x, y, pass, false, state.ages.value(j, 0), 0.55 + 0.45 * near);
    }
    const auto X = qint64(PixelScene::islandX(focus_, g, width_));
    const bool focused = focus_ >= 0 && focus_ < count;
    if (focused)
        drawIsland(state.islands.at(focus_), X, top_, pass, true, state.ages.value(focus_, 0), 1);
    drawSmoke(dark, D);
    if (look.tint)
        fg_.tint(*look.tint, look.tintAlpha);
    frame_.draw(fg_, 0, 0, 1);
    // Overlays are placed for the strip at rest, so they wait for the end of the slide.
    if (p >= 1 && focused)
        drawOverlays(state.islands.at(focus_), pass);
    drawWeather(state, dark, T, D);
    if (p >= 1)
        from_ = double(focus_);
    return frame_;
}

std::optional<PixelScene::Hit> PixelWorldEngine::hit(double x, double y, const State& state) const
{
    // The list passed in may be shorter than the one last rendered, so the stored focus is checked
    // against it again.
    if (focus_ < 0 || focus_ >= state.islands.size())
        return std::nullopt;
    const ResolvedIsland& island = state.islands.at(focus_);
    const auto house = atlas_.sprites.constFind(QStringLiteral("house/") + island.house);
    if (house == atlas_.sprites.constEnd())
        return std::nullopt;
    PixelScene::Layout layout;
    layout.width = width_;
    layout.top = top_;
    layout.count = state.islands.size();
    layout.current = focus_;
    layout.ty = atlas_.island.ty;
    layout.slots = {atlas_.island.slots.left, atlas_.island.slots.right};
    layout.zoneWidth = atlas_.island.zoneWidth;
    layout.house = {house->ox, house->oy, house->w, house->h};
    // This box is in frame coordinates, while the house and boat boxes are relative to the island.
    if (vovuvadoBox_)
        layout.vovuvado = PixelScene::Box{vovuvadoBox_->x, vovuvadoBox_->y, vovuvadoBox_->w, vovuvadoBox_->h};
    const auto boat = std::find_if(island.decor.begin(), island.decor.end(),
                                   [](const IslandDecorItem& item) { return item.id == QLatin1String("pierboat"); });
    const auto boatSprite = atlas_.sprites.constFind(QStringLiteral("decor/pierboat"));
    if (boat != island.decor.end() && atlas_.island.decorSpots && boatSprite != atlas_.sprites.constEnd()) {
        const auto& spots = *atlas_.island.decorSpots;
        const auto spot = std::find_if(spots.begin(), spots.end(),
                                       [&](const WorldAtlas::DecorSpot& s) { return s.id == boat->spot; });
        if (spot != spots.end())
            layout.boat = PixelScene::Box{spot->x + boatSprite->ox, boatSprite->oy, boatSprite->w, boatSprite->h};
    }
    return PixelScene::hit(x, y, layout);
}
