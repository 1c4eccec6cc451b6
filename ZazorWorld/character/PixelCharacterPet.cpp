// Pets: the grid of a kind and build, coloured from the coat with an
// optional pattern, standing on the ground line with a wagging tail.
#include "ZazorWorld/character/CharacterCanvas.h"
#include "ZazorWorld/character/PixelCharacter.h"
#include "api/records/PetTraits.h"

namespace {

using Color = PixelRaster::Color;

// An unknown kind borrows the cat's grids, but its first build is still looked up under its own
// name, so without an entry there it ends at "plain". An empty list, when nothing fits, leaves the
// pet undrawn.
QStringList petGrid(const PixelCharacter::Pets& pets, const PetTraits& pet)
{
    const auto kind = pets.grids.constFind(pet.kind);
    const auto grids = kind != pets.grids.constEnd() ? kind : pets.grids.constFind(QStringLiteral("cat"));
    if (grids == pets.grids.constEnd())
        return {};
    if (grids->contains(pet.build))
        return grids->value(pet.build);
    // A default build that is missing does not fall back further.
    return grids->value(pets.first.value(pet.kind, QStringLiteral("plain")));
}

}  // namespace

QByteArray PixelCharacter::compose(const PetTraits& pet, qint64 t, bool scene) const
{
    CharacterCanvas canvas(*this);
    QList<QStringList> rows;
    qint64 widest = 0;
    for (const QString& text : petGrid(pets, pet)) {
        rows.append(CharacterCanvas::cells(text));
        widest = std::max<qint64>(widest, rows.last().size());
    }
    const qint64 n = rows.size();
    // The ground row counts even when the scene is not drawn, so the pet stands at the same height
    // either way. Without strips it stands on the canvas's lower edge.
    const qint64 G = ground.isEmpty() ? h : ground.first().y;
    const qint64 b = (t / bob) % 2;
    // The last grid row sits right above the ground: with G 22 and 14 rows the pet covers rows 8
    // to 21, or 7 to 20 when raised by the bob.
    const qint64 top = G - n - b;
    // Centred by the widest row, so shorter rows keep a common left edge. With w 20 and widest 15,
    // left is 2 and the odd column stays on the right.
    const qint64 left = (w - widest) / 2;
    const bool shut = t % blink.period < blink.on;
    const qint64 wag = (t / pets.wag) % 2;

    const Color coat(pet.coat);
    const Color light = toward(coat, {255, 255, 255}, 0.6);
    const Color dark = toward(coat, {0, 0, 0}, 0.3);
    // The coat's brightness decides which way the patches go, so that they stand out: a coat of
    // 200, 180, 140 gives about 181 and gets dark patches, one of 50, 50, 50 gives 50 and gets
    // light ones.
    const double luma = 0.299 * coat.r + 0.587 * coat.g + 0.114 * coat.b;
    const Color patch = luma > 150 ? toward(coat, {0, 0, 0}, 0.55) : toward(coat, {255, 255, 255}, 0.7);
    // Reads the pets' own colours, not the sheet's colours that named() uses; a missing one is
    // black.
    const auto petColor = [this](const char* name) {
        return Color(pets.colors.value(QLatin1String(name), QStringLiteral("#000000")));
    };
    // For any other accessory name the "C" cells take the coat colour and blend into the body.
    const bool ownAccessory = pet.accessory == QLatin1String("collar") || pet.accessory == QLatin1String("bow")
                              || pet.accessory == QLatin1String("bandana");
    const Color accessory = ownAccessory ? petColor(pet.accessory.toLatin1().constData()) : coat;
    const Color ink = named(QStringLiteral("ink"));
    const CharacterCanvas::Palette palette{
        {"D", toward(coat, {0, 0, 0}, 0.25)}, {"W", light},          {"E", shut ? coat : ink}, {"N", ink},
        {"n", petColor("pink")},              {"I", petColor("ear")}, {"Y", petColor("beak")},  {"H", petColor("horn")},
        {"K", ink},                           {"C", accessory},       {"B", pet.pattern == QLatin1String("bib") ? light : coat}};

    if (scene)
        canvas.ground();
    for (qint64 J = 0; J < n; ++J) {
        const QStringList& row = rows.at(J);
        for (qint64 i = 0; i < row.size(); ++i) {
            const QString& cell = row.at(i);
            // "t" and "u" are the two places of the tail. The one whose turn it is not has no
            // palette entry either, so it stays transparent.
            const bool body = cell == QLatin1String("O") || (cell == QLatin1String("t") && wag == 0)
                              || (cell == QLatin1String("u") && wag == 1);
            if (body) {
                Color color = coat;
                // Patterns count in grid cells, so they move with the pet. Stripes take columns 0,
                // 3, 6 and so on from row 2 down. Patches are blocks 3 wide and 2 high: rows 0 and
                // 1 have them at columns 0 to 2 and 9 to 11, rows 2 and 3 at 6 to 8.
                if (pet.pattern == QLatin1String("stripes") && J >= 2 && i % 3 == 0)
                    color = dark;
                else if (pet.pattern == QLatin1String("patches") && ((J / 2) + (i / 3)) % 3 == 0)
                    color = patch;
                canvas.put(left + i, top + J, color);
            } else if (const auto found = palette.constFind(cell); found != palette.constEnd()) {
                canvas.put(left + i, top + J, *found);
            }
        }
    }
    return canvas.pixels();
}

QImage PixelCharacter::image(const PetTraits& pet, qint64 t, bool scene, bool portrait) const
{
    return CharacterCanvas::image(*this, compose(pet, t, scene),
                                  portrait ? std::optional<QRect>(QRect(2, 3, 16, 16)) : std::nullopt);
}

// The result is the same for all pets and with or without a scene, as the ground does not change
// with `t`.
qint64 PixelCharacter::pose(const PetTraits&, qint64 t, bool) const
{
    // What compose() reads of `t`: a pet's scene has no sparkle.
    const qint64 bobbed = (t / bob) % 2;
    const qint64 shut = t % blink.period < blink.on ? 1 : 0;
    const qint64 wagged = (t / pets.wag) % 2;
    // Eight poses, 0 to 7: wagged 1, shut 0 and bobbed 1 give (1 * 2 + 0) * 2 + 1 = 5.
    return (wagged * 2 + shut) * 2 + bobbed;
}
