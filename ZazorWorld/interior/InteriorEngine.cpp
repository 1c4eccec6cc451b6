/*
 * Paints a house interior from the atlas and a State, from back to front. render() starts a fresh
 * raster each time, so only steam_ and lastSteam_ carry over between frames: the effect steps add
 * puffs, and drawSteam() then moves, fades and paints them. All other motion is worked out from t,
 * while dt only ages the steam, so both must use the same time unit. InteriorComposer::compose()
 * shares drawSprite() but needs no engine, and paints just the house and its pieces, without sky
 * or animation.
 */
#include "ZazorWorld/interior/InteriorEngine.h"

#include "ZazorWorld/engine/PixelWorldEngine.h"
#include "ZazorWorld/interior/InteriorEffects.h"

#include <cmath>

namespace {

using Color = PixelRaster::Color;

// Does not check that "cottage" itself exists; if its sprite is missing too, drawSprite() simply
// paints nothing.
QString houseKey(const Interiors& interiors, const QString& house)
{
    return !interiors.houses.isEmpty() && interiors.houses.contains(house) ? house : QStringLiteral("cottage");
}

// A plus sign with four fainter tips.
void sparkle(PixelRaster& raster, qint64 cx, qint64 cy, const Color& color, double alpha)
{
    // The two strokes cross in the centre, which is painted twice and so comes out stronger when
    // alpha is below 1.
    raster.fill(cx, cy - 1, 1, 3, color, alpha);
    raster.fill(cx - 1, cy, 3, 1, color, alpha);
    for (const auto& [dx, dy] : {std::pair{0, -2}, {0, 2}, {-2, 0}, {2, 0}})
        raster.fill(cx + dx, cy + dy, 1, 1, color, alpha / 2);
}

}  // namespace

InteriorEngine::InteriorEngine(WorldAtlas atlas) : atlas_(std::move(atlas)) {}

// An unknown name is ignored, so callers build names from house and piece kinds without checking
// them first. The sprite's own ox and oy are added to the position, so x and y are not necessarily
// its first painted pixel.
void InteriorEngine::drawSprite(PixelRaster& raster, const WorldAtlas& atlas, const QString& name, qint64 x, qint64 y)
{
    const auto sprite = atlas.sprites.constFind(name);
    if (sprite == atlas.sprites.constEnd())
        return;
    raster.draw(atlas.pixels, atlas.width, sprite->x, sprite->y, sprite->w, sprite->h, x + sprite->ox, y + sprite->oy,
                1, false);
}

void InteriorEngine::drawSky(PixelRaster& raster, PixelScene::Sky sky) const
{
    const PixelWorldEngine::SkyLook& look = PixelWorldEngine::skyLooks()[sky];
    const qint64 W = raster.width();
    const qint64 H = raster.height();
    // Each band is a little taller than its share, and the next one paints over the excess, so
    // rounding leaves no gaps. With 100 rows, bands of 10 rows start at 0, 8, 16, 25 and so on.
    for (qint64 l = 0; l <= 11; ++l)
        raster.fill(0, l * H / 12, W, (H + 11) / 12 + 1, Color::mix(look.top, look.bottom, double(l) / 11), 1);
    // A picture without width has no room for stars.
    if (look.stars > 0 && W > 0) {
        for (qint64 m = 0; m < 24; ++m) {
            // The remainders spread the stars over ten brightness levels, so a dimmer sky loses
            // some stars instead of fading them all. At 0.5 the levels 0 to 4 pass, which is 13 of
            // the 24. Positions depend only on m and the width, so the stars stay put between
            // frames.
            if (double(m * 37 % 10) < look.stars * 10)
                raster.fill(m * 53 % W, m * 29 % 50, 1, 1, {255, 255, 255}, 1);
        }
    }
    // The moon wins over the sun, and a look with neither still gets a pale disc.
    raster.disc(112, 14, 5, look.moon.value_or(look.sun.value_or(Color(QStringLiteral("#fff6d8")))), 1);
}

void InteriorEngine::drawAging(PixelRaster& raster, const Interiors::Layout& layout, const QString& key,
                               const State& state) const
{
    using Stage = IslandAging::Stage;
    // This and the later comparison with weeds rely on the order of the Stage values, so a new
    // stage must be placed in the enum with care.
    if (state.agingStage < Stage::dust)
        return;
    const qint64 G = layout.ground;
    const auto sprite = atlas_.sprites.constFind(QStringLiteral("interior/") + key);
    if (sprite != atlas_.sprites.constEnd()) {
        // Tells whether the house sprite has a non-transparent pixel at this point of the raster,
        // which keeps dust and grime off places where the sky shows through. It assumes that
        // render() draws the house at (0, 0); moving the sprite means changing this too.
        const auto onPicture = [&](qint64 px, qint64 py) {
            const qint64 sx = px - sprite->ox;
            const qint64 sy = py - sprite->oy;
            if (sx < 0 || sy < 0 || sx >= sprite->w || sy >= sprite->h)
                return false;
            // Four bytes per pixel, the last one being the alpha.
            return atlas_.pixels.at(((sprite->y + sy) * atlas_.width + sprite->x + sx) * 4 + 3) != 0;
        };
        const QList<IslandAging::Speck>& specks = IslandAging::dustSpecks();
        // The first stage uses 31 specks and later stages use them all, so dust already there
        // stays in place as the house ages. The list must hold at least 31 entries.
        const qsizetype count = state.agingStage == Stage::dust ? 31 : specks.size();
        const Color dust(QStringLiteral("#b8b2a8"));
        for (qsizetype i = 0; i < count; ++i) {
            const IslandAging::Speck& s = specks.at(i);
            const double alpha = s.c * 0.4 + 0.4;
            // Each speck gives two marks by pairing its values differently, (a, b) and (b, c). For
            // values from 0 up to but not including 1, x runs from 14 to 115 and y from 20 to G -
            // 3.
            for (const auto& [px, py] : {std::pair{qint64(s.a * 102) + 14, qint64(s.b * double(G - 22)) + 20},
                                         {qint64(s.b * 102) + 14, qint64(s.c * double(G - 22)) + 20}}) {
                if (py < G && onPicture(px, py))
                    raster.fill(px, py, 1, 1, dust, alpha);
            }
        }
        if (state.agingStage >= Stage::weeds) {
            const Color grime(QStringLiteral("#5a544c"));
            // Grime darkens with age up to a limit: an age of 22 gives 0.2, and from 31 on it
            // stays at 0.28.
            const double alpha = std::min(double(state.age) / 110, 0.28);
            for (qint64 r = 0; r < std::min(G, raster.height()); ++r) {
                for (qint64 x = 0; x < raster.width();) {
                    if (!onPicture(x, r)) {
                        ++x;
                        continue;
                    }
                    // A whole run of covered pixels is painted with one fill. The pixel at start
                    // has just passed the test, so the inner loop advances at least once and the
                    // outer one always ends.
                    const qint64 start = x;
                    while (x < raster.width() && onPicture(x, r))
                        ++x;
                    raster.fill(start, r, x - start, 1, grime, alpha);
                }
            }
        }
    }
    // Webs need only the room list, so they appear even when the house has no sprite. Each room
    // gets one in both upper corners, a pixel inside its bounds, the right one mirrored.
    if (state.agingStage == Stage::webs) {
        for (const Interiors::Room& room : layout.rooms) {
            InteriorEffects::web(raster, room.x + 1, room.y + 1, 1);
            InteriorEffects::web(raster, room.x + room.w - 2, room.y + 1, -1);
        }
    }
}

void InteriorEngine::drawHouseEffects(PixelRaster& raster, const Interiors::Layout& layout, const State& state,
                                      bool dark, double t)
{
    for (const Interiors::Fx& fx : layout.fx) {
        const qint64 x = fx.x.value_or(0);
        const qint64 y = fx.y.value_or(0);
        if (fx.kind == QLatin1String("fire")) {
            InteriorEffects::fire(raster, x, y, 6, dark, t);
        } else if (fx.kind == QLatin1String("lamp")) {
            InteriorEffects::lamp(raster, x, y, dark);
        } else if (fx.kind == QLatin1String("lampada")) {
            InteriorEffects::iconLamp(raster, x, y, t);
        } else if (fx.kind == QLatin1String("steam") && !state.still && t - lastSteam_ > 280) {
            steam_.append({double(x), double(y), 0.8});
            lastSteam_ = t;
        }
    }
}

void InteriorEngine::drawPieceEffects(PixelRaster& raster, const State& state, bool dark, double t)
{
    for (const PlacedPiece& piece : state.placed) {
        const auto description = atlas_.interiors.pieces.constFind(piece.kind);
        // Pieces of an unknown kind, or with no effect described, are passed over.
        if (description == atlas_.interiors.pieces.constEnd() || !description->fx)
            continue;
        const Interiors::Fx& fx = *description->fx;
        // Effect coordinates are relative to the piece, so the effect follows it wherever it is
        // placed.
        const qint64 X = piece.x + fx.x.value_or(0);
        const qint64 Y = piece.y + fx.y.value_or(0);
        if (fx.kind == QLatin1String("fire")) {
            InteriorEffects::fire(raster, X, Y, fx.w.value_or(4), dark, t);
            if (piece.kind == QLatin1String("kitchen") && !state.still && t - lastSteam_ > 320) {
                steam_.append({double(X + 1), double(Y - 2), 0.7});
                lastSteam_ = t;
            }
        } else if (fx.kind == QLatin1String("tv")) {
            InteriorEffects::television(raster, X, Y, fx.w.value_or(8), fx.h.value_or(5), t);
        } else if (fx.kind == QLatin1String("screen")) {
            InteriorEffects::screen(raster, X, Y, fx.w.value_or(6), fx.h.value_or(4), t);
        } else if (fx.kind == QLatin1String("drum")) {
            InteriorEffects::drum(raster, X, Y, t);
        } else if (fx.kind == QLatin1String("water")) {
            InteriorEffects::aquarium(raster, X, Y, fx.w.value_or(10), t);
        } else if (fx.kind == QLatin1String("glow")) {
            InteriorEffects::glow(raster, X, Y, dark);
        } else if (fx.kind == QLatin1String("pendulum")) {
            InteriorEffects::pendulum(raster, X, Y, t);
        } else if (fx.kind == QLatin1String("lights")) {
            // The lights take their offsets from the atlas table and count from the piece's own
            // corner, not from X and Y.
            InteriorEffects::lights(raster, piece.x, piece.y, atlas_.interiors.xmasLights, t);
        }
    }
}

void InteriorEngine::drawSteam(PixelRaster& raster, double t, double dt)
{
    QList<Particle> alive;
    for (const Particle& particle : steam_) {
        // A house puff starting at 0.8 lasts 1000 units of dt and climbs 8 pixels; a kitchen puff
        // starting at 0.7 lasts 875. Fading goes on in a still picture, where no new puffs are
        // added, so old steam clears away.
        const double a = particle.a - dt * 0.0008;
        if (a > 0)
            alive.append({particle.x + 0.05 * std::sin(t / 250), particle.y - dt * 0.008, a});
    }
    steam_ = alive;
    for (const Particle& particle : steam_)
        raster.fill(pixelNearest(particle.x), pixelNearest(particle.y), 1, 1, {255, 255, 255}, particle.a);
}

void InteriorEngine::drawSelection(PixelRaster& raster, const State& state) const
{
    if (!state.selected)
        return;
    for (const PlacedPiece& p : state.placed) {
        if (p.id != *state.selected)
            continue;
        const Color& amber = InteriorEffects::amber();
        // The four strips share their corners and enclose the piece: at x = 10 and width 8 the
        // frame covers columns 8 to 18. An id that matches no placed piece leaves the picture
        // without a frame.
        raster.fill(p.x - 2, p.y - 2, p.w + 3, 1, amber);
        raster.fill(p.x - 2, p.y + p.h, p.w + 3, 1, amber);
        raster.fill(p.x - 2, p.y - 2, 1, p.h + 3, amber);
        raster.fill(p.x + p.w, p.y - 2, 1, p.h + 3, amber);
        return;
    }
}

void InteriorEngine::drawMarks(PixelRaster& raster, const Interiors::Layout& layout, const State& state,
                               double t) const
{
    for (qsizetype i = 0; i < state.placed.size(); ++i) {
        const PlacedPiece& piece = state.placed.at(i);
        const auto mark = state.marks.constFind(piece.id);
        if (mark == state.marks.constEnd() || mark->count <= 0)
            continue;
        // The index shifts the phase, so neighbouring marks don't bob or pulse together. The bob
        // is at most one pixel, and the opacity stays between 0.5 and 1.
        const qint64 bob = state.still ? 0 : pixelNearest(std::sin(t / 380 + double(i)));
        const double alpha = state.still ? 1 : 0.75 + 0.25 * std::sin(t / 240 + double(i));
        sparkle(raster, piece.x + piece.w / 2, piece.y - 4 + bob,
                mark->hot ? InteriorEffects::coral() : InteriorEffects::warm(), alpha);
    }
    // The door's mark neither bobs nor pulses.
    if (state.door.count > 0) {
        sparkle(raster, layout.door.x, layout.door.y - 14,
                state.door.hot ? InteriorEffects::coral() : InteriorEffects::warm(), 1);
    }
}

PixelRaster InteriorEngine::render(const State& state, double t, double dt)
{
    const Interiors& interiors = atlas_.interiors;
    PixelRaster raster(interiors.size.w, interiors.size.h);
    if (interiors.houses.isEmpty())
        return raster;
    const QString key = interiors.houses.contains(state.house) ? state.house : QStringLiteral("cottage");
    // The fallback name may be absent as well, so the lookup is checked again; in that case the
    // raster is returned with nothing painted.
    const auto layout = interiors.houses.constFind(key);
    if (layout == interiors.houses.constEnd())
        return raster;
    // Only these two skies switch on the fire's glow, the lamp cones and the other effects that
    // depend on dark.
    const bool dark = state.sky == PixelScene::Sky::evening || state.sky == PixelScene::Sky::night;
    drawSky(raster, state.sky);
    drawSprite(raster, atlas_, QStringLiteral("interior/") + key, 0, 0);
    // Pieces are painted in list order, so a later one covers an earlier one where they overlap.
    for (const PlacedPiece& piece : state.placed)
        drawSprite(raster, atlas_, QStringLiteral("piece/") + piece.kind, piece.x, piece.y);
    // Ageing comes after the furniture and before the effects, so dust and grime lie over the
    // pieces while flames, screens and residents stay bright.
    drawAging(raster, *layout, key, state);
    drawHouseEffects(raster, *layout, state, dark, t);
    drawPieceEffects(raster, state, dark, t);
    for (const Resident& resident : state.residents)
        InteriorEffects::resident(raster, resident, state.still, t);
    QString pose = QStringLiteral("idle");
    if (!state.still) {
        // The blink is tested first and wins when both windows are open: from t = 0 it shows for
        // 140 units, then the wave runs until 1400. A still picture keeps the idle pose.
        if (std::fmod(t, 3200) < 140)
            pose = QStringLiteral("blink");
        else if (std::fmod(t, 7000) < 1400)
            pose = QStringLiteral("wave");
    }
    drawSprite(raster, atlas_, QStringLiteral("vovuvado/") + pose, layout->vovuvado.x, layout->vovuvado.y - 11);
    // Runs after both effect steps, so a puff added in this frame is already moved and shown in
    // it, in front of the residents.
    drawSteam(raster, t, dt);
    drawSelection(raster, state);
    drawMarks(raster, *layout, state, t);
    return raster;
}

namespace InteriorComposer {

QByteArray compose(const WorldAtlas& atlas, const QString& house, const QList<Interiors::Request>& pieces)
{
    PixelRaster raster(atlas.interiors.size.w, atlas.interiors.size.h);
    // An unknown house is shown as the cottage, while assign() below receives the name exactly as
    // the caller gave it.
    InteriorEngine::drawSprite(raster, atlas, QStringLiteral("interior/") + houseKey(atlas.interiors, house), 0, 0);
    for (const PlacedPiece& piece : atlas.interiors.assign(house, pieces))
        InteriorEngine::drawSprite(raster, atlas, QStringLiteral("piece/") + piece.kind, piece.x, piece.y);
    return raster.pixels();
}

}  // namespace InteriorComposer
