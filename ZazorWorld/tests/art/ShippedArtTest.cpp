/*
 * Holds the embedded atlas and character sheet against the lists in WorldCatalog, which decide
 * what has to be there. Catalogue names are turned into atlas keys such as "body/<theme>/<number>"
 * and looked up; stored numbers become rectangles tested for containment; character grids are
 * reduced to the letters they use and compared with the letters allowed for that layer. The tests
 * share the art through atlas() and sheet() and only read it, so their order does not matter.
 * EXPECT is used where the loop can go on and report more, ASSERT where the next step needs the
 * value.
 */
#include "../WorldTestShipped.h"

#include "ZazorWorld/WorldCatalog.h"
#include "ZazorWorld/atlas/WorldAtlas.h"
#include "ZazorWorld/character/PixelCharacter.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QSet>

#include <gtest/gtest.h>

// The art the program ships (ZazorWorld/art, drawn by tools/worldgen and
// embedded): it loads under the loader's strict rules, has every name the
// code's catalogues ask for (so that a catalogue entry without art fails
// here), puts every part inside its picture, and keeps to its lint: pixels
// opaque or clear, colours "#rrggbb", each character layer to its letters.
namespace shipped_art_tests {

const WorldAtlas& atlas()
{
    return world_test::shippedAtlas();
}

const PixelCharacter& sheet()
{
    return world_test::shippedSheet();
}

// Exactly six lowercase hex digits after the "#": "#00ff7f" passes, "#00FF7F" and "#0f7" fail.
bool isColourText(const QString& text)
{
    // Static, so the pattern is built once and not for each text checked.
    static const QRegularExpression shape(QStringLiteral("^#[0-9a-f]{6}$"));
    return shape.match(text).hasMatch();
}

QRect island()
{
    // A QRect of width w ends at column w - 1, so a point at x equal to the island's width already
    // counts as outside.
    return QRect(0, 0, int(atlas().island.w), int(atlas().island.h));
}

// Where a sprite lands in the island picture when the composer blits it at dx.
QRect placed(const QString& name, qint64 dx)
{
    // An unknown name gives a default-constructed sprite, not an error; whether names exist is
    // checked by the catalogue test below.
    const WorldAtlas::Sprite s = atlas().sprites.value(name);
    // Only the horizontal offset is shifted by dx: a sprite with ox 5 placed at dx 20 starts at
    // column 25, and its row stays oy.
    return QRect(int(s.ox + dx), int(s.oy), int(s.w), int(s.h));
}

TEST(ShippedArt, TheAtlasAndTheCharacterSheetLoadFromTheEmbeddedResources)
{
    // Both pointers are checked before anything is read through the references of atlas() and
    // sheet().
    ASSERT_NE(WorldAtlas::bundled(), nullptr);
    ASSERT_NE(PixelCharacter::bundled(), nullptr);
    // The tests number the bodies from 0 up to the catalogue's constant, so the atlas must have
    // been drawn with the same count.
    EXPECT_EQ(atlas().island.bodyVariants, WorldCatalog::bodyVariants);
    // Four bytes for each pixel, without padding between rows: a sheet of 100 by 50 needs 20000
    // bytes.
    EXPECT_EQ(atlas().pixels.size(), atlas().width * atlas().height * 4);
}

TEST(ShippedArt, EveryNameOfTheCataloguesHasItsSprite)
{
    // The names are gathered first, so that one loop checks them and a single run reports each
    // missing sprite.
    QStringList wanted;
    for (const QString& theme : WorldCatalog::themes()) {
        for (qint64 v = 0; v < WorldCatalog::bodyVariants; ++v) {
            // Variants count from 0: with three of them a theme needs the endings "/0", "/1" and
            // "/2".
            wanted.append(QStringLiteral("body/%1/%2").arg(theme).arg(v));
        }
    }
    for (const QString& house : WorldCatalog::houses()) wanted.append(QStringLiteral("house/") + house);
    for (const QString& zone : WorldCatalog::zones()) wanted.append(QStringLiteral("zone/") + zone);
    for (const QString& item : WorldCatalog::decor()) wanted.append(QStringLiteral("decor/") + item);
    for (const QString& frame : WorldCatalog::mascotFrames()) wanted.append(QStringLiteral("vovuvado/") + frame);
    for (const QString& piece : WorldCatalog::furniture()) wanted.append(QStringLiteral("piece/") + piece);
    // Interiors are wanted just for houses with a layout, not for the whole list of houses.
    for (const auto& [house, rooms] : WorldCatalog::layouts()) wanted.append(QStringLiteral("interior/") + house);
    wanted += WorldCatalog::shopSprites();
    for (const QString& name : wanted) {
        EXPECT_TRUE(atlas().sprites.contains(name)) << name.toStdString();
    }
    for (const QString& house : WorldCatalog::houses()) {
        EXPECT_TRUE(atlas().houses.contains(house)) << house.toStdString();
    }
    for (const QString& theme : WorldCatalog::themes()) {
        // Only the entry of variant 0 is required here, whereas the sprites above are required for
        // each variant.
        EXPECT_TRUE(atlas().bodies.contains(theme + QStringLiteral("/0"))) << theme.toStdString();
    }
    for (const QString& name : WorldCatalog::paletteNames()) {
        EXPECT_TRUE(atlas().palette.contains(name)) << name.toStdString();
    }
    for (const QString& season : WorldCatalog::seasonMaps()) {
        // value() gives an empty map for a missing season, so this catches both an absent map and
        // one without entries.
        EXPECT_FALSE(atlas().seasonMaps.value(season).isEmpty()) << season.toStdString();
    }
    // Compared as sets, since neither the order nor a repeated season matters.
    EXPECT_EQ(QSet<QString>(atlas().snowSeasons.begin(), atlas().snowSeasons.end()),
              QSet<QString>(WorldCatalog::snowSeasons().begin(), WorldCatalog::snowSeasons().end()));
}

TEST(ShippedArt, EveryLayoutHasItsRoomsInOrderAndTheOtherHousesShowTheCottage)
{
    QStringList withLayout;
    for (const auto& [house, rooms] : WorldCatalog::layouts()) {
        withLayout.append(house);
        ASSERT_TRUE(atlas().interiors.houses.contains(house)) << house.toStdString();
        QStringList ids;
        for (const Interiors::Room& room : atlas().interiors.houses.value(house).rooms) ids.append(room.id);
        // A list comparison, so the same rooms in another order fail as well.
        EXPECT_EQ(ids, rooms) << house.toStdString();
    }
    // The loop above shows that each layout has its house; this also rejects a house in the atlas
    // that has no layout in the catalogue.
    EXPECT_EQ(QSet<QString>(withLayout.begin(), withLayout.end()),
              QSet<QString>(atlas().interiors.houses.keyBegin(), atlas().interiors.houses.keyEnd()));
    for (const QString& piece : WorldCatalog::furniture()) {
        EXPECT_TRUE(atlas().interiors.pieces.contains(piece)) << piece.toStdString();
    }
}

TEST(ShippedArt, PixelsAreOpaqueOrClear)
{
    // Read as unsigned bytes: where char is signed, an alpha of 255 would read as -1 and never
    // equal 255.
    const auto* bytes = reinterpret_cast<const quint8*>(atlas().pixels.constData());
    qint64 wrong = 0;
    // Alpha is the last of each pixel's four bytes, at offsets 3, 7, 11 and so on.
    for (qint64 i = 3; i < atlas().pixels.size(); i += 4) {
        // Counted instead of expected one by one, so a badly drawn sheet gives one failure with a
        // total and not one for each pixel.
        wrong += (bytes[i] != 0 && bytes[i] != 255) ? 1 : 0;
    }
    EXPECT_EQ(wrong, 0);
}

TEST(ShippedArt, EveryKindTheRoomEditorOffersHasAPlaceInTheCottage)
{
    // The cottage's inside is shown by every house without a layout of its own.
    for (const QString& kind : WorldCatalog::roomEditorFurniture()) {
        // rooms() must name at least one room of the cottage for the kind; otherwise the editor
        // would offer a piece with nowhere to go.
        EXPECT_FALSE(atlas().interiors.rooms(kind, QStringLiteral("cottage")).isEmpty()) << kind.toStdString();
    }
    EXPECT_EQ(QSet<QString>(atlas().interiors.houses.keyBegin(), atlas().interiors.houses.keyEnd()).size(),
              WorldCatalog::layouts().size());
}

TEST(ShippedArt, EveryRectangleLiesInTheSheetAndEveryPlacedPartInsideItsPicture)
{
    // The atlas sheet's bounds; the name hides the function sheet() until the end of this test.
    const QRect sheet(0, 0, int(atlas().width), int(atlas().height));
    for (auto it = atlas().sprites.cbegin(); it != atlas().sprites.cend(); ++it) {
        // Zero and negative sizes are ruled out separately, because contains() normalises a
        // rectangle and may accept them.
        EXPECT_TRUE(it->w > 0 && it->h > 0 && sheet.contains(QRect(int(it->x), int(it->y), int(it->w), int(it->h))))
            << it.key().toStdString();
    }
    for (const QString& theme : WorldCatalog::themes()) {
        for (qint64 v = 0; v < WorldCatalog::bodyVariants; ++v) {
            // The same "theme/number" text is the key in bodies and, behind "body/", the key in
            // sprites.
            const QString name = QStringLiteral("%1/%2").arg(theme).arg(v);
            EXPECT_TRUE(island().contains(placed(QStringLiteral("body/") + name, 0))) << name.toStdString();
            for (const WorldAtlas::Point& p : atlas().bodies.value(name).crystals) {
                EXPECT_TRUE(island().contains(QPoint(int(p.x), int(p.y)))) << name.toStdString();
            }
        }
    }
    for (const QString& house : WorldCatalog::houses()) {
        EXPECT_TRUE(island().contains(placed(QStringLiteral("house/") + house, 0))) << house.toStdString();
        // The reference extends the life of the copy that value() returns, so entry stays valid
        // for the checks below.
        const WorldAtlas::House& entry = atlas().houses.value(house);
        for (const WorldAtlas::Window& w : entry.windows) {
            EXPECT_TRUE(island().contains(QRect(int(w.x), int(w.y), int(w.w), int(w.h)))) << house.toStdString();
        }
        // A chimney is optional, and a house without one has nothing to check here.
        if (entry.chimney) {
            EXPECT_TRUE(island().contains(QPoint(int(entry.chimney->x), int(entry.chimney->y)))) << house.toStdString();
        }
        ASSERT_TRUE(entry.roofLine.has_value()) << house.toStdString();
        for (const QList<qint64>& p : *entry.roofLine) {
            // Each roof point is a plain list, so its length is settled before at(0) and at(1),
            // which must not be called past the end.
            ASSERT_EQ(p.size(), 2);
            EXPECT_TRUE(island().contains(QPoint(int(p.at(0)), int(p.at(1))))) << house.toStdString();
        }
    }
    for (const QString& zone : WorldCatalog::zones()) {
        // The slot is the dx of the blit; a zone that fits on the left could still run over the
        // edge on the right.
        for (const qint64 slot : {atlas().island.slots.left, atlas().island.slots.right}) {
            EXPECT_TRUE(island().contains(placed(QStringLiteral("zone/") + zone, slot))) << zone.toStdString();
        }
    }
    ASSERT_TRUE(atlas().island.decorSpots.has_value());
    for (const WorldAtlas::DecorSpot& spot : *atlas().island.decorSpots) {
        // The spot's own list when it has one, otherwise the full catalogue: a new decor item is
        // therefore tried on each unrestricted spot.
        for (const QString& item : spot.only.value_or(WorldCatalog::decor())) {
            EXPECT_TRUE(island().contains(placed(QStringLiteral("decor/") + item, spot.x)))
                << item.toStdString() << " on " << spot.id.toStdString();
        }
    }
    const QRect inside(0, 0, int(atlas().interiors.size.w), int(atlas().interiors.size.h));
    for (auto it = atlas().interiors.houses.cbegin(); it != atlas().interiors.houses.cend(); ++it) {
        // placed() serves for interiors too; with dx 0 the result must equal the full picture, so
        // a smaller or shifted sprite fails.
        EXPECT_EQ(placed(QStringLiteral("interior/") + it.key(), 0), inside) << it.key().toStdString();
        for (const Interiors::Room& room : it->rooms) {
            EXPECT_TRUE(inside.contains(QRect(int(room.x), int(room.y), int(room.w), int(room.h)))) << room.id.toStdString();
            for (const Interiors::Slot& slot : room.slots) {
                // Turns the slot's anchor, the middle of its bottom row, into a top left corner.
                // For x 30, y 49, w 8 and h 10 that is 26,40, and the bottom row is 40 + 10 - 1 =
                // 49 again; without the + 1 it would end a row too high.
                EXPECT_TRUE(inside.contains(QRect(int(slot.x - slot.w / 2), int(slot.y - slot.h + 1), int(slot.w), int(slot.h))))
                    << it.key().toStdString() << " " << slot.id.toStdString();
            }
        }
    }
    for (auto it = atlas().interiors.pieces.cbegin(); it != atlas().interiors.pieces.cend(); ++it) {
        const WorldAtlas::Sprite s = atlas().sprites.value(QStringLiteral("piece/") + it.key());
        // The interiors table and the sprite table each store a piece's size, and the two must
        // agree.
        EXPECT_EQ(QSize(int(s.w), int(s.h)), QSize(int(it->w), int(it->h))) << it.key().toStdString();
    }
}

TEST(ShippedArt, EveryColourIsAHexText)
{
    QStringList texts{atlas().lantern.off, atlas().lantern.on, atlas().lantern.handle, atlas().interiors.residents.pants};
    texts += atlas().palette.values();
    for (const auto& map : atlas().seasonMaps) {
        // Keys are colours to be replaced and values their replacements, so both sides are
        // checked.
        texts += map.keys();
        texts += map.values();
    }
    texts += sheet().colors.values();
    texts += sheet().pets.colors.values();
    for (const PixelCharacter::Ground& g : sheet().ground) texts.append(g.c);
    for (const QString& text : texts) {
        EXPECT_TRUE(isColourText(text)) << text.toStdString();
    }
}

TEST(ShippedArt, EveryPetStandsAboveTheGroundInsideTheCanvas)
{
    const PixelCharacter& c = sheet();
    // The row where the ground begins, or the canvas height when no ground is listed. It also
    // equals the number of rows above the ground, hence the direct comparison with the grid's
    // height.
    const qint64 ground = c.ground.isEmpty() ? c.h : c.ground.first().y;
    for (const auto& [kind, builds] : WorldCatalog::petBuilds()) {
        for (const QString& build : builds) {
            // A missing kind or build gives an empty grid, which passes the size checks here; the
            // letter test below is the one that requires it to have rows.
            const QStringList grid = c.pets.grids.value(kind).value(build);
            qsizetype widest = 0;
            for (const QString& row : grid) widest = std::max(widest, row.size());
            EXPECT_LE(grid.size(), ground) << kind.toStdString() << "/" << build.toStdString();
            EXPECT_LE(widest, c.w) << kind.toStdString() << "/" << build.toStdString();
        }
    }
}

// Each letter once, in the order first met, with '.' read as a clear pixel: the rows "..HS" and
// "HHS." give "HS".
QString lettersOf(const QStringList& grid)
{
    QString seen;
    for (const QString& row : grid) {
        for (const QChar c : row) {
            if (c != u'.' && !seen.contains(c)) seen.append(c);
        }
    }
    return seen;
}

QString lettersOf(const QList<PixelCharacter::Row>& rows)
{
    QStringList grid;
    // A row keeps its pixels as several pieces of text; joined without a separator they form one
    // line, and the overload above does the rest.
    for (const PixelCharacter::Row& row : rows) grid.append(row.line.join(QString()));
    return lettersOf(grid);
}

// Each layer may use only the letters that its layer draws; any other letter
// would silently be a missing pixel.
TEST(ShippedArt, EachCharacterLayerUsesOnlyItsOwnLetters)
{
    const PixelCharacter& c = sheet();
    // One failure for each foreign letter: "HSX" against "HS" reports just X. The order of the
    // letters does not matter.
    const auto check = [](const QString& used, const QString& allowed, const std::string& layer) {
        for (const QChar letter : used) {
            EXPECT_TRUE(allowed.contains(letter)) << layer << " uses " << QString(letter).toStdString();
        }
    };
    check(lettersOf(c.face), QStringLiteral("SEmc"), "face");
    check(lettersOf(c.bean.rows), QStringLiteral("BEmK"), "bean");
    check(lettersOf(c.animal.rows), QStringLiteral("OWEk"), "animal head");
    check(lettersOf(c.legs), QStringLiteral("P"), "legs");
    check(lettersOf(c.dressLegs), QStringLiteral("S"), "dress legs");
    check(lettersOf(c.shoes), QStringLiteral("B"), "shoes");
    // The joined text may hold a letter twice, which is harmless since only membership is tested.
    check(lettersOf(c.kid.legs) + lettersOf(c.kid.hem), QStringLiteral("PTDAS"), "kid legs");
    for (const QString& style : WorldCatalog::hairStyles()) {
        // The name is required first because value() would give an empty layer for a missing
        // style, and a layer without letters passes the check.
        ASSERT_TRUE(c.hair.contains(style)) << style.toStdString();
        check(lettersOf(c.hair.value(style)), QStringLiteral("HS"), "hair " + style.toStdString());
    }
    for (const QString& outfit : WorldCatalog::outfits()) {
        ASSERT_TRUE(c.outfits.contains(outfit)) << outfit.toStdString();
        check(lettersOf(c.outfits.value(outfit)), QStringLiteral("TDAS"), "outfit " + outfit.toStdString());
    }
    for (const QString& animal : WorldCatalog::ears()) {
        ASSERT_TRUE(c.ears.contains(animal)) << animal.toStdString();
        check(lettersOf(c.ears.value(animal)), QStringLiteral("O"), "ears " + animal.toStdString());
    }
    for (const QString& accessory : WorldCatalog::accessories()) {
        ASSERT_TRUE(c.accessories.contains(accessory)) << accessory.toStdString();
        check(lettersOf(c.accessories.value(accessory)), QStringLiteral("KWCDR"), "accessory " + accessory.toStdString());
    }
    for (const QString& name : WorldCatalog::characterColors()) {
        EXPECT_TRUE(c.colors.contains(name)) << name.toStdString();
    }
    for (const QString& name : WorldCatalog::petColors()) {
        EXPECT_TRUE(c.pets.colors.contains(name)) << name.toStdString();
    }
    for (const auto& [kind, builds] : WorldCatalog::petBuilds()) {
        // The sheet's first build of a kind must be the first in the catalogue.
        EXPECT_EQ(c.pets.first.value(kind), builds.value(0)) << kind.toStdString();
        for (const QString& build : builds) {
            const QStringList grid = c.pets.grids.value(kind).value(build);
            // An empty grid would pass both the letter and the height check, so it is refused
            // here.
            EXPECT_FALSE(grid.isEmpty()) << kind.toStdString() << "/" << build.toStdString();
            check(lettersOf(grid), QStringLiteral("OtuDWENnIYHKCB"), "pet " + kind.toStdString() + "/" + build.toStdString());
            EXPECT_LE(grid.size(), c.ground.isEmpty() ? c.h : c.ground.first().y) << kind.toStdString();
        }
    }
}

}  // namespace shipped_art_tests
