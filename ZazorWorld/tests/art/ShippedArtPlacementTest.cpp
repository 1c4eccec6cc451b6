/*
 * Rebuilds rectangles and points from the numbers stored in the shipped atlas and character sheet,
 * and tests them with QRect::contains against the picture they belong to. The helpers at the top
 * give the shared art, the island's bounds and the area a sprite covers once blitted. The tests
 * walk either the atlas's own entries or the names in WorldCatalog, and they only read, so none
 * depends on another having run.
 */
#include "../WorldTestShipped.h"

#include "ZazorWorld/WorldCatalog.h"
#include "ZazorWorld/atlas/WorldAtlas.h"
#include "ZazorWorld/character/PixelCharacter.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QSet>

#include <gtest/gtest.h>

// Where the shipped art (ZazorWorld/art, drawn by tools/worldgen) puts its
// parts: every rectangle on the sheet, every window, chimney, roof point,
// crystal, decor item, room and furniture place inside its picture, colours
// as "#rrggbb", and room for the furniture the editor offers. That every
// catalogue name has its picture is ShippedArtTest.cpp's.
namespace shipped_art_placement_tests {

const WorldAtlas& atlas()
{
    return world_test::shippedAtlas();
}

const PixelCharacter& sheet()
{
    return world_test::shippedSheet();
}

// Lowercase hex only: "#a0b1c2" passes, "#A0B1C2" and "#fff" do not.
bool isColourText(const QString& text)
{
    static const QRegularExpression shape(QStringLiteral("^#[0-9a-f]{6}$"));
    return shape.match(text).hasMatch();
}

QRect island()
{
    return QRect(0, 0, int(atlas().island.w), int(atlas().island.h));
}

// Where a sprite lands in the island picture when the composer blits it at dx.
QRect placed(const QString& name, qint64 dx)
{
    const WorldAtlas::Sprite s = atlas().sprites.value(name);
    // ox and oy place the sprite in the picture, while its x and y in the sheet play no part: ox
    // 12, dx 30 and w 8 cover columns 42 to 49.
    return QRect(int(s.ox + dx), int(s.oy), int(s.w), int(s.h));
}

TEST(ShippedArtPlacement, EveryKindTheRoomEditorOffersHasAPlaceInTheCottage)
{
    // The cottage's inside is shown by every house without a layout of its own.
    for (const QString& kind : WorldCatalog::roomEditorFurniture()) {
        EXPECT_FALSE(atlas().interiors.rooms(kind, QStringLiteral("cottage")).isEmpty()) << kind.toStdString();
    }
    // Compares the number of houses with an inside, not their names.
    EXPECT_EQ(QSet<QString>(atlas().interiors.houses.keyBegin(), atlas().interiors.houses.keyEnd()).size(),
              WorldCatalog::layouts().size());
}

TEST(ShippedArtPlacement, EveryRectangleLiesInTheSheetAndEveryPlacedPartInsideItsPicture)
{
    // Hides the function sheet() within this test; here it is the atlas sheet, not the character
    // sheet.
    const QRect sheet(0, 0, int(atlas().width), int(atlas().height));
    for (auto it = atlas().sprites.cbegin(); it != atlas().sprites.cend(); ++it) {
        // The size is tested first because contains() alone can accept a rectangle of zero or
        // negative width.
        EXPECT_TRUE(it->w > 0 && it->h > 0 && sheet.contains(QRect(int(it->x), int(it->y), int(it->w), int(it->h))))
            << it.key().toStdString();
    }
    for (const QString& theme : WorldCatalog::themes()) {
        for (qint64 v = 0; v < WorldCatalog::bodyVariants; ++v) {
            const QString name = QStringLiteral("%1/%2").arg(theme).arg(v);
            EXPECT_TRUE(island().contains(placed(QStringLiteral("body/") + name, 0))) << name.toStdString();
            // The loop binds to a member of the temporary that value() returns, which keeps that
            // temporary alive until the loop ends.
            for (const WorldAtlas::Point& p : atlas().bodies.value(name).crystals) {
                EXPECT_TRUE(island().contains(QPoint(int(p.x), int(p.y)))) << name.toStdString();
            }
        }
    }
    for (const QString& house : WorldCatalog::houses()) {
        EXPECT_TRUE(island().contains(placed(QStringLiteral("house/") + house, 0))) << house.toStdString();
        const WorldAtlas::House& entry = atlas().houses.value(house);
        for (const WorldAtlas::Window& w : entry.windows) {
            EXPECT_TRUE(island().contains(QRect(int(w.x), int(w.y), int(w.w), int(w.h)))) << house.toStdString();
        }
        if (entry.chimney) {
            EXPECT_TRUE(island().contains(QPoint(int(entry.chimney->x), int(entry.chimney->y)))) << house.toStdString();
        }
        // ASSERT, not EXPECT: the loop below dereferences the optional, so the test must stop here
        // when it is empty.
        ASSERT_TRUE(entry.roofLine.has_value()) << house.toStdString();
        for (const QList<qint64>& p : *entry.roofLine) {
            ASSERT_EQ(p.size(), 2);
            EXPECT_TRUE(island().contains(QPoint(int(p.at(0)), int(p.at(1))))) << house.toStdString();
        }
    }
    for (const QString& zone : WorldCatalog::zones()) {
        // A zone can stand on either side, so its sprite has to fit at both offsets.
        for (const qint64 slot : {atlas().island.slots.left, atlas().island.slots.right}) {
            EXPECT_TRUE(island().contains(placed(QStringLiteral("zone/") + zone, slot))) << zone.toStdString();
        }
    }
    ASSERT_TRUE(atlas().island.decorSpots.has_value());
    for (const WorldAtlas::DecorSpot& spot : *atlas().island.decorSpots) {
        // A spot without an `only` list takes the whole decor catalogue, so each item is tried
        // there.
        for (const QString& item : spot.only.value_or(WorldCatalog::decor())) {
            EXPECT_TRUE(island().contains(placed(QStringLiteral("decor/") + item, spot.x)))
                << item.toStdString() << " on " << spot.id.toStdString();
        }
    }
    const QRect inside(0, 0, int(atlas().interiors.size.w), int(atlas().interiors.size.h));
    for (auto it = atlas().interiors.houses.cbegin(); it != atlas().interiors.houses.cend(); ++it) {
        // Equality, not containment: an inside must start at offset 0,0 and fill the whole
        // interior picture.
        EXPECT_EQ(placed(QStringLiteral("interior/") + it.key(), 0), inside) << it.key().toStdString();
        for (const Interiors::Room& room : it->rooms) {
            EXPECT_TRUE(inside.contains(QRect(int(room.x), int(room.y), int(room.w), int(room.h)))) << room.id.toStdString();
            for (const Interiors::Slot& slot : room.slots) {
                // A slot's x is its middle and its y its bottom row. With x 40, y 59, w 10 and h
                // 20 the rectangle starts at 35,40 and covers columns 35 to 44 and rows 40 to 59.
                EXPECT_TRUE(inside.contains(QRect(int(slot.x - slot.w / 2), int(slot.y - slot.h + 1), int(slot.w), int(slot.h))))
                    << it.key().toStdString() << " " << slot.id.toStdString();
            }
        }
    }
    for (auto it = atlas().interiors.pieces.cbegin(); it != atlas().interiors.pieces.cend(); ++it) {
        const WorldAtlas::Sprite s = atlas().sprites.value(QStringLiteral("piece/") + it.key());
        // The size recorded for a piece must be the size of its sprite, or the two would disagree
        // about the space it takes.
        EXPECT_EQ(QSize(int(s.w), int(s.h)), QSize(int(it->w), int(it->h))) << it.key().toStdString();
    }
}

TEST(ShippedArtPlacement, EveryColourIsAHexText)
{
    QStringList texts{atlas().lantern.off, atlas().lantern.on, atlas().lantern.handle, atlas().interiors.residents.pants};
    texts += atlas().palette.values();
    for (const auto& map : atlas().seasonMaps) {
        // A season map replaces one colour text by another, so its keys must have the same form as
        // its values.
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

TEST(ShippedArtPlacement, EveryPetStandsAboveTheGroundInsideTheCanvas)
{
    const PixelCharacter& c = sheet();
    // The first ground entry gives the row where the ground begins; without one, the canvas height
    // is the limit. Ground at row 44 leaves rows 0 to 43, so a pet of 44 rows just fits.
    const qint64 ground = c.ground.isEmpty() ? c.h : c.ground.first().y;
    for (const auto& [kind, builds] : WorldCatalog::petBuilds()) {
        for (const QString& build : builds) {
            const QStringList grid = c.pets.grids.value(kind).value(build);
            // Rows may differ in length, so the longest one counts; the type matches row.size(),
            // as std::max needs two equal types.
            qsizetype widest = 0;
            for (const QString& row : grid) widest = std::max(widest, row.size());
            EXPECT_LE(grid.size(), ground) << kind.toStdString() << "/" << build.toStdString();
            EXPECT_LE(widest, c.w) << kind.toStdString() << "/" << build.toStdString();
        }
    }
}

}  // namespace shipped_art_placement_tests
