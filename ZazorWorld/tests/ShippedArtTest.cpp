/*
 * Walks the name lists in WorldCatalog and looks each name up in the shipped atlas and character
 * sheet, then checks the art itself: sprites stay inside their island, atlas pixels are either
 * opaque or clear, and character grids use only their layer's letters. catalogueSprites pairs
 * sprite names with the shifts they are drawn at, while textsOf and lettersOf reduce grids to sets
 * of letters. Lookups that later lines depend on use ASSERT, so a missing entry ends the test
 * there; the rest use EXPECT, so one run reports many gaps.
 */
#include "WorldTestShipped.h"

#include "ZazorWorld/WorldCatalog.h"
#include "ZazorWorld/atlas/AtlasChecks.h"
#include "ZazorWorld/atlas/WorldAtlas.h"
#include "ZazorWorld/character/PixelCharacter.h"

#include <QtCore/QSet>

// The art that ships inside the program, checked against the names the code
// asks for: a catalogue entry without its art fails here.
namespace {

// Every sprite the catalogues name, with the column shifts it is drawn at
// inside an island picture (none for pictures that are not island parts).
QList<std::pair<QString, QList<qint64>>> catalogueSprites(const WorldAtlas& atlas)
{
    QList<std::pair<QString, QList<qint64>>> names;
    for (const QString& theme : WorldCatalog::themes()) {
        for (qint64 v = 0; v < WorldCatalog::bodyVariants; ++v)
            names.append({QStringLiteral("body/%1/%2").arg(theme).arg(v), {0}});
    }
    for (const QString& house : WorldCatalog::houses())
        names.append({"house/" + house, {0}});
    // A zone can stand in either slot, so its sprite has to fit at both shifts.
    for (const QString& zone : WorldCatalog::zones())
        names.append({"zone/" + zone, {atlas.island.slots.left, atlas.island.slots.right}});
    QList<qint64> spots;
    // An atlas without decor spots leaves the list empty; decor sprites are then checked for
    // presence and size but not for position.
    for (const WorldAtlas::DecorSpot& spot : atlas.island.decorSpots.value_or(QList<WorldAtlas::DecorSpot>()))
        spots.append(spot.x);
    for (const QString& decor : WorldCatalog::decor())
        names.append({"decor/" + decor, spots});
    // With no shifts the bounds loop does not run, so these need only exist and have a size.
    for (const QString& frame : WorldCatalog::mascotFrames())
        names.append({"vovuvado/" + frame, {}});
    for (const QString& piece : WorldCatalog::furniture())
        names.append({"piece/" + piece, {}});
    for (const auto& [house, rooms] : WorldCatalog::layouts())
        names.append({"interior/" + house, {}});
    return names;
}

QSet<QChar> lettersOf(const QStringList& rows)
{
    QSet<QChar> letters;
    for (const QString& row : rows) {
        for (QChar c : row)
            letters.insert(c);
    }
    return letters;
}

QStringList textsOf(const QList<PixelCharacter::Row>& rows)
{
    // A row holds its line in pieces; joining them gives plain strings that lettersOf can read.
    QStringList texts;
    for (const PixelCharacter::Row& row : rows)
        texts.append(row.line.join(QString()));
    return texts;
}

}  // namespace

TEST(ShippedArt, TheAtlasHasEveryNamedPictureInsideItsIsland)
{
    const WorldAtlas& atlas = world_test::shippedAtlas();
    EXPECT_EQ(atlas.island.bodyVariants, WorldCatalog::bodyVariants);
    EXPECT_EQ(atlas.island.w, 130) << "an island fills the strip's island width";
    for (const auto& [name, shifts] : catalogueSprites(atlas)) {
        ASSERT_TRUE(atlas.sprites.contains(name)) << name.toStdString();
        const WorldAtlas::Sprite& s = atlas.sprites.value(name);
        EXPECT_GT(s.w * s.h, 0) << name.toStdString();
        for (qint64 dx : shifts) {
            // Touching the edge is allowed: a sprite 40 wide with ox 10 fits an island of 130 up
            // to a shift of 80, since 10 + 80 + 40 = 130.
            EXPECT_TRUE(s.ox + dx >= 0 && s.ox + dx + s.w <= atlas.island.w && s.oy >= 0 && s.oy + s.h <= atlas.island.h)
                << name.toStdString() << " at " << dx << " leaves its island";
        }
    }
    for (const QString& house : WorldCatalog::houses())
        EXPECT_TRUE(atlas.houses.contains(house)) << house.toStdString();
    for (const QString& piece : WorldCatalog::furniture())
        EXPECT_TRUE(atlas.interiors.pieces.contains(piece)) << piece.toStdString();
    for (const auto& [house, rooms] : WorldCatalog::layouts()) {
        ASSERT_TRUE(atlas.interiors.houses.contains(house)) << house.toStdString();
        QStringList ids;
        for (const Interiors::Room& room : atlas.interiors.houses.value(house).rooms)
            ids.append(room.id);
        // Compares lists, so the rooms must match the catalogue in order as well as in name.
        EXPECT_EQ(ids, rooms) << house.toStdString();
    }
    for (const QString& name : WorldCatalog::paletteNames())
        EXPECT_TRUE(atlas.palette.contains(name)) << name.toStdString();
    for (const QString& season : WorldCatalog::seasonMaps())
        EXPECT_TRUE(atlas.seasonMaps.contains(season)) << season.toStdString();
    // Sorting works in place and the order of seasons does not matter here, so copies are sorted
    // and the shared atlas stays as it is.
    QStringList snow = atlas.snowSeasons;
    QStringList expected = WorldCatalog::snowSeasons();
    snow.sort();
    expected.sort();
    EXPECT_EQ(snow, expected);

    // Pixel art: fully opaque or fully clear.
    for (qsizetype i = 3; i < atlas.pixels.size(); i += 4) {
        // Alpha is the fourth byte of each pixel, hence the start at 3 and the step of 4. The cast
        // matters where char is signed, since 255 would otherwise read as −1.
        const uchar alpha = uchar(atlas.pixels.at(i));
        if (alpha != 0 && alpha != 255) {
            // Dividing the byte index by 4 gives the pixel number: in a sheet 100 wide, byte 1007
            // belongs to pixel 251, at column 51 of row 2. The loop stops at the first such pixel
            // to avoid a flood of failures.
            ADD_FAILURE() << "a half-transparent pixel at " << (i / 4 % atlas.width) << ", " << (i / 4 / atlas.width);
            break;
        }
    }
}

TEST(ShippedArt, TheCharacterSheetCoversEveryPartAndUsesOnlyItsLayersLetters)
{
    const PixelCharacter& character = world_test::shippedSheet();
    for (const QString& name : WorldCatalog::characterColors())
        EXPECT_TRUE(character.colors.contains(name)) << name.toStdString();
    for (const QString& name : WorldCatalog::petColors())
        EXPECT_TRUE(character.pets.colors.contains(name)) << name.toStdString();
    // Takes the map as auto because hair, outfits and pet grids hold different value types; only
    // contains is needed.
    const auto covers = [](const auto& map, const QStringList& names, const char* what) {
        for (const QString& name : names)
            EXPECT_TRUE(map.contains(name)) << what << " " << name.toStdString();
    };
    covers(character.hair, WorldCatalog::hairStyles(), "hair");
    covers(character.outfits, WorldCatalog::outfits(), "outfit");
    covers(character.ears, WorldCatalog::ears(), "ears");
    covers(character.accessories, WorldCatalog::accessories(), "accessory");
    for (const auto& [kind, builds] : WorldCatalog::petBuilds()) {
        ASSERT_TRUE(character.pets.grids.contains(kind)) << kind.toStdString();
        covers(character.pets.grids.value(kind), builds, "pet build");
        // The build a kind starts with must be one the catalogue lists for it.
        EXPECT_TRUE(builds.contains(character.pets.first.value(kind))) << kind.toStdString();
    }

    // Each layer's letters, and the clear cell.
    const auto only = [](const QStringList& rows, const QString& letters, const char* layer) {
        // The dot and the space are added to every layer's letters, so "HS" allows H, S, '.' and '
        // '.
        const QSet<QChar> allowed = lettersOf({letters + QStringLiteral(". ")});
        for (QChar c : lettersOf(rows))
            EXPECT_TRUE(allowed.contains(c)) << layer << " uses '" << QString(c).toStdString() << "'";
    };
    only(character.face, "SEmc", "face");
    for (const QStringList& rows : character.hair)
        only(rows, "HS", "hair");
    for (const auto& rows : character.outfits)
        only(textsOf(rows), "TDAS", "outfit");
    only(textsOf(character.legs), "P", "legs");
    only(textsOf(character.dressLegs), "S", "dress legs");
    only(textsOf(character.kid.legs) + textsOf(character.kid.hem), "PTDAS", "kid legs");
    only(textsOf(character.shoes), "B", "shoes");
    for (const auto& rows : character.accessories)
        only(textsOf(rows), "KWCDR", "accessory");
    for (const QStringList& rows : character.ears)
        only(rows, "O", "ears");
    only(character.animal.rows, "OWEk", "animal head");
    only(character.bean.rows, "BEmK", "bean");
    // Two levels deep: the outer loop goes over the kinds of pet, the inner one over the builds of
    // a kind.
    for (const auto& grids : character.pets.grids) {
        for (const QStringList& rows : grids)
            only(rows, "OtuDWENnIYHKCB", "pet");
    }
}
