// People: a human, an animal-headed figure or a bean, composed layer by
// layer from the character sheet.
#include "ZazorWorld/character/CharacterCanvas.h"
#include "ZazorWorld/character/PixelCharacter.h"
#include "api/records/AvatarTraits.h"

namespace {

using Color = PixelRaster::Color;
using Palette = CharacterCanvas::Palette;

const Color black(0, 0, 0);
const Color white(255, 255, 255);

// When the fallback is missing too, the result is an empty value, so the layer draws nothing.
template <class T> T entry(const QMap<QString, T>& map, const QString& name, const QString& fallback)
{
    return map.contains(name) ? map.value(name) : map.value(fallback);
}

// The sparkle, a five-pixel plus that sinks one row per step.
void sparkle(const PixelCharacter& sheet, CharacterCanvas& canvas, qint64 t)
{
    // With period 40, on 12 and step 4, t 46 gives p 6, so the plus has sunk 6 / 4 = 1 row. From p
    // 12 to 39 nothing is drawn.
    const qint64 p = t % sheet.spark.period;
    if (p >= sheet.spark.on)
        return;
    // The place counts from the canvas corner, without ox or the bob, so the sparkle does not move
    // with the figure. It is the top tip of the plus.
    const qint64 x0 = sheet.spark.x;
    const qint64 y0 = sheet.spark.y + p / sheet.spark.step;
    const Color color = sheet.named(QStringLiteral("spark"));
    for (const auto& [dx, dy] : {std::pair{0, 0}, {-1, 1}, {0, 1}, {1, 1}, {0, 2}})
        canvas.put(x0 + dx, y0 + dy, color);
}

void drawBean(const PixelCharacter& sheet, CharacterCanvas& canvas, const AvatarTraits& avatar, qint64 B, bool shut)
{
    const Color top(avatar.top);
    // A kid's bean loses texts at the top while the start moves down by the same number, so the
    // remaining ones keep their rows. With top 3 and trim 2, the first text drawn is text 2, on
    // row 5. A negative trim counts as 0.
    const qint64 trim = avatar.age == AvatarAge::kid ? std::max<qint64>(sheet.kid.beanTrim, 0) : 0;
    canvas.grid(sheet.bean.rows.mid(trim), sheet.bean.top + trim, B,
                {{"B", top}, {"E", shut ? top : sheet.named("ink")}, {"m", toward(top, black, 0.25)},
                 {"K", sheet.named("ink")}});
    // Drawn after the body to lie on it, and lowered by the trim to stay on a shorter bean.
    for (const PixelCharacter::Point& p : sheet.bean.shine)
        canvas.put(sheet.ox + p.x, B + p.y + trim, toward(top, white, 0.4));
}

void drawHead(const PixelCharacter& sheet, CharacterCanvas& canvas, const AvatarTraits& avatar, qint64 base, bool shut)
{
    const Color skin(avatar.skin);
    const Color ink = sheet.named("ink");
    if (avatar.style == AvatarStyle::animal) {
        const QString animal = toRaw(avatar.animal.value_or(AvatarAnimal::fox));
        const QStringList ears = entry(sheet.ears, animal, QStringLiteral("fox"));
        // The start depends on the height so that the last ear text lands on row 1: three texts
        // take rows -1, 0 and 1. The head comes after and covers the ears where they overlap.
        canvas.grid(ears, 2 - ears.size(), base, {{"O", skin}});
        canvas.grid(sheet.animal.rows, sheet.animal.top, base,
                    {{"O", skin}, {"W", toward(skin, white, 0.6)}, {"E", shut ? skin : ink}, {"k", ink}});
        return;
    }
    // An elder's hair colour wins over a chosen one; without either, the hair is ink.
    const Color hair = avatar.age == AvatarAge::elder ? sheet.named("elderHair")
                       : avatar.hairColor          ? Color(*avatar.hairColor)
                                                   : ink;
    canvas.grid(sheet.face, 0, base,
                {{"S", skin}, {"E", shut ? skin : ink}, {"m", sheet.named("mouth")}, {"c", sheet.named("cheek")}});
    const QString style = toRaw(avatar.hair.value_or(AvatarHair::_short));
    // Hair goes over the face from the same first row, and its "S" cells can paint skin back.
    canvas.grid(entry(sheet.hair, style, QStringLiteral("short")), 0, base, {{"H", hair}, {"S", skin}});
}

}  // namespace

// Layers go from back to front: ground, head, clothes, legs, shoes, accessory, raised hand,
// sparkle. A bean replaces everything between ground and sparkle.
QByteArray PixelCharacter::compose(const AvatarTraits& avatar, qint64 t, bool scene) const
{
    CharacterCanvas canvas(*this);
    // The figure rises one row in every second bob: with bob 5 and oy 6, t 0 to 4 gives B 6 and t
    // 5 to 9 gives B 5.
    const qint64 b = (t / bob) % 2;
    const qint64 B = oy - b;
    // The eyes are shut at the start of a period: with period 40 and on 2, at t 40 and 41.
    const bool shut = t % blink.period < blink.on;
    const bool kidAge = avatar.age == AvatarAge::kid;
    const qint64 K = kidAge ? kid.shift : 0;
    if (scene)
        canvas.ground();
    if (avatar.style == AvatarStyle::bean) {
        drawBean(*this, canvas, avatar, B, shut);
    } else {
        const Color skin(avatar.skin);
        const Color top(avatar.top);
        drawHead(*this, canvas, avatar, B + K, shut);
        const Palette body{{"T", top}, {"D", toward(top, black, 0.25)}, {"A", named("apron")}, {"S", skin}};
        const AvatarOutfit outfit = avatar.outfit.value_or(AvatarOutfit::tee);
        const QList<Row> clothes = entry(outfits, toRaw(outfit), QStringLiteral("tee"));
        // Clothes rows are compared before the shift: with outfitTo 9, row 9 stays and row 10
        // goes. The kid's own legs or hem are then drawn with the body colours plus the trousers'
        // "P".
        if (kidAge) {
            QList<Row> kept;
            for (const Row& row : clothes) {
                if (row.y <= kid.outfitTo)
                    kept.append(row);
            }
            canvas.rows(kept, B + K, body);
            Palette legPalette = body;
            legPalette.insert("P", named("pants"));
            canvas.rows(outfit == AvatarOutfit::dress ? kid.hem : kid.legs, B + K, legPalette);
        } else {
            canvas.rows(clothes, B, body);
            // In a dress the trousers are left out, and bare legs are drawn for a human but not
            // for an animal.
            if (outfit != AvatarOutfit::dress)
                canvas.rows(legs, B, {{"P", named("pants")}});
            else if (avatar.style == AvatarStyle::human)
                canvas.rows(dressLegs, B, {{"S", skin}});
        }
        // Shoes leave out the kid's shift, so the feet of kids and adults stand on the same rows.
        canvas.rows(shoes, B, {{"B", named("ink")}});
        const QString name = toRaw(avatar.accessory);
        // An animal takes its own version of an accessory when there is one, else the common one;
        // a name found in neither draws nothing.
        const QMap<QString, QList<Row>>& layers =
            avatar.style == AvatarStyle::animal && animalAccessories.contains(name) ? animalAccessories : accessories;
        if (layers.contains(name)) {
            canvas.rows(layers.value(name), B + K,
                        {{"K", named("ink")}, {"W", named("glass")}, {"C", named("cap")}, {"D", named("capShade")},
                         {"R", named("bow")}});
        }
        if (t % wave.period < wave.on) {
            // The beat counts from t itself, not from the start of the wave, and pose() must count
            // it the same way.
            const qint64 q = (t / wave.step) % 2;
            const qint64 x = ox + wave.x;
            const qint64 y = B + K + wave.y - q;
            for (qint64 dy = 0; dy < 3; ++dy)
                canvas.put(x, y + dy, skin);
        }
    }
    if (scene)
        sparkle(*this, canvas, t);
    return canvas.pixels();
}

QImage PixelCharacter::image(const AvatarTraits& avatar, qint64 t, bool scene, bool portrait) const
{
    // Every person's portrait is cut from the same rows, a kid's too, so
    // that portraits line up wherever they stand side by side.
    return CharacterCanvas::image(*this, compose(avatar, t, scene),
                                  portrait ? std::optional<QRect>(QRect(4, 1, 12, 12)) : std::nullopt);
}

// Any new use of `t` in compose() needs a place here as well, or two different frames would share
// one number.
qint64 PixelCharacter::pose(const AvatarTraits& avatar, qint64 t, bool scene) const
{
    // What compose() reads of `t`, step by step.
    const qint64 bobbed = (t / bob) % 2;
    const qint64 shut = t % blink.period < blink.on ? 1 : 0;
    const bool hand = avatar.style != AvatarStyle::bean;
    // 0 is no hand, 1 and 2 are its two heights. A bean has no hand, so its waving adds no poses.
    const qint64 waving = hand && t % wave.period < wave.on ? 1 + (t / wave.step) % 2 : 0;
    const qint64 p = t % spark.period;
    const qint64 sparkling = scene && p < spark.on ? 1 + p / spark.step : 0;
    // Packs the parts like digits: waving has three values, shut and bobbed two, and sparkling,
    // which has no fixed limit, takes the highest place. Sparkling 2, waving 1, shut 1 and bobbed
    // 0 give ((2 * 3 + 1) * 2 + 1) * 2 + 0 = 30.
    return ((sparkling * 3 + waving) * 2 + shut) * 2 + bobbed;
}
