/*
 * Checks WorldPainter by two routes: tables of expected values for the projection, spot, palette
 * and furniture functions, and pixels sampled from drawings made in memory. In the drawing tests a
 * Canvas holds the image and shifts the origin, the test draws through it, and project() mostly
 * supplies the picture point that Canvas::at reads back. The pixel checks therefore rest on the
 * projection being right, which the first test pins.
 */
#include "ZazorWorld/painter/WorldPainter.h"

#include "design-system/ColorMix.h"
#include "design-system/Theme.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

#include <algorithm>

using RoomKit::PieceKind;
using RoomKit::Tone;

namespace {

// An image of the painter's picture with the drawing origin at `offset`.
struct Canvas {
    // With the origin at (240, 120), picture points from (-240, -120) to (239, 239) fall inside
    // the image. The floor corner (9, 9, 0) projects to (0, 144) and so lands on pixel (240, 264).
    QImage image{480, 360, QImage::Format_ARGB32_Premultiplied};
    QPointF offset{240, 120};

    // QImage leaves new pixels uninitialised, so without the fill the checks for alpha 0 would
    // read leftover memory.
    Canvas() { image.fill(Qt::transparent); }

    template <typename Draw>
    Canvas& draw(Draw&& draw)
    {
        // The painter lives only for this call, so painting has ended before at() reads the image.
        // A second draw() on the same canvas paints over the first.
        QPainter painter(&image);
        painter.translate(offset);
        draw(painter);
        return *this;
    }

    QColor at(QPointF picture) const { return image.pixelColor((picture + offset).toPoint()); }
};

bool near(const QColor& a, const QColor& b, int tolerance = 2)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance && std::abs(a.alpha() - b.alpha()) <= tolerance;
}

RoomKit::Room oneBox()
{
    RoomKit::Room room;
    room.pieces = {{QStringLiteral("crate"), PieceKind::box, 4, 4, 0}};
    return room;
}

const WorldPainter roomPainter(0, {4.5, 4.5});

} // namespace

TEST(WorldPainter, ProjectsTurnedWorldPoints)
{
    // Turns are quarter turns round the pivot and repeat after four, so -1 matches 3 and 5 matches
    // 1. With pivot (4.5, 4.5) one turn takes (0, 0) to (0, 9). At turn 0 the pivot has no effect,
    // as the (7, 7) row shows.
    const struct {
        qint64 turn;
        QPointF pivot;
        WorldPainter::Point3 world;
        QPointF floor;
    } cases[] = {
        {0, {}, {0, 0, 0}, {0, 0}},         {0, {}, {1, 0, 0}, {1, 0}},         {0, {}, {0, 1, 0}, {0, 1}},
        {0, {7, 7}, {2, 3, 0}, {2, 3}},     {1, {4.5, 4.5}, {0, 0, 0}, {0, 9}}, {2, {4.5, 4.5}, {0, 0, 0}, {9, 9}},
        {3, {4.5, 4.5}, {0, 0, 0}, {9, 0}}, {-1, {4.5, 4.5}, {0, 0, 0}, {9, 0}}, {5, {4.5, 4.5}, {0, 0, 0}, {0, 9}},
        {4, {4.5, 4.5}, {1, 2, 0}, {1, 2}},
    };
    for (const auto& c : cases) {
        const WorldPainter painter(c.turn, c.pivot);
        EXPECT_EQ(painter.turned(c.world.x, c.world.y), c.floor) << c.turn;
        // Height 2 lifts the point by 2 * 16 = 32. For turn 1 the floor point (0, 9) gives ((0 -
        // 9) * 14, (0 + 9) * 8 - 32) = (-126, 40).
        EXPECT_EQ(painter.project(c.world.x, c.world.y, 2),
                  QPointF((c.floor.x() - c.floor.y()) * 14, (c.floor.x() + c.floor.y()) * 8 - 32))
            << c.turn;
    }
    const WorldPainter flat;
    EXPECT_EQ(flat.project(1, 0, 0), QPointF(14, 8));
    EXPECT_EQ(flat.project(0, 1, 0), QPointF(-14, 8));
    EXPECT_EQ(flat.project(0, 0, 1), QPointF(0, -16));
    EXPECT_TRUE(flat.polygon({}).isEmpty());
}

TEST(WorldPainter, FreeSpotsAvoidBlockingParts)
{
    auto part = [](double dx, double dy, double w, double d, bool flat) {
        WorldPainter::Furniture f;
        f.part.dx = dx;
        f.part.dy = dy;
        f.part.w = w;
        f.part.d = d;
        f.part.h = flat ? 0 : 1;
        f.part.flat = flat;
        return f;
    };
    // The spots form a 5 by 5 grid, 1.35 apart, from 1.4 to 6.8 past the origin on both axes. A
    // part blocks the spots strictly inside its footprint widened by 0.5: the one from 3 to 4
    // covers 2.5 to 4.5, which holds 2.75 and 4.1 on each axis, so 25 - 4 = 21 remain. Parts are
    // in world coordinates, not relative to the origin.
    const struct {
        const char* name;
        QList<WorldPainter::Furniture> furniture;
        QPointF origin;
        qsizetype count;
        QList<QPointF> blocked;
    } cases[] = {
        {"empty", {}, {0, 0}, 25, {}},
        {"one part", {part(3, 3, 1, 1, false)}, {0, 0}, 21, {{2.75, 2.75}, {4.1, 2.75}, {2.75, 4.1}, {4.1, 4.1}}},
        {"a flat part blocks nothing", {part(3, 3, 1, 1, true)}, {0, 0}, 25, {}},
        // The widened edge lies exactly on the column 1.4: it stays free.
        {"on the edge", {part(1.9, 0, 0.2, 9, false)}, {0, 0}, 25, {}},
        {"moved origin", {part(13, 23, 1, 1, false)}, {10, 20}, 21, {{12.75, 22.75}}},
    };
    for (const auto& c : cases) {
        const QList<QPointF> spots = WorldPainter::freeSpots(c.furniture, c.origin);
        EXPECT_EQ(spots.size(), c.count) << c.name;
        for (const QPointF& b : c.blocked)
            EXPECT_FALSE(spots.contains(b)) << c.name;
    }
    const QList<QPointF> all = WorldPainter::freeSpots({}, {10, 20});
    EXPECT_EQ(all.front(), QPointF(11.4, 21.4));
    EXPECT_EQ(all.back(), QPointF(16.8, 26.8));
    // Row by row: the second spot is the next column of the first row.
    EXPECT_EQ(all[1], QPointF(12.75, 21.4));
}

TEST(WorldPainter, FallbackSpotsFillAGridThenPileUp)
{
    // Indices 0 to 19 fill rows of five, 1.55 apart, from (1.6, 2.6): index 19 is column 4 of row
    // 3, at (1.6 + 6.2, 2.6 + 4.65). From 20 on the spots crowd near (7.4, 7.4). The negative
    // index gets the spot of index 0.
    const struct {
        qint64 index;
        QPointF spot;
    } cases[] = {{0, {1.6, 2.6}}, {4, {7.8, 2.6}}, {5, {1.6, 4.15}}, {19, {7.8, 7.25}},
                 {20, {7.4, 7.4}}, {22, {6.7, 7.4}}, {23, {7.4, 7.1}}, {-3, {1.6, 2.6}}};
    for (const auto& c : cases) {
        const QPointF spot = WorldPainter::fallbackSpot(c.index);
        EXPECT_NEAR(spot.x(), c.spot.x(), 1e-9) << c.index;
        EXPECT_NEAR(spot.y(), c.spot.y(), 1e-9) << c.index;
    }
}

TEST(WorldPainter, PaletteAndFurnitureEntries)
{
    const WorldPainter::Palette clear = WorldPainter::palette(Qt::transparent, Qt::transparent);
    EXPECT_EQ(clear.size(), 5);
    EXPECT_EQ(clear.value(Tone::wood), Theme::floorDark().current());
    EXPECT_EQ(clear.value(Tone::accent), Theme::surface2().current());
    const WorldPainter::Palette colours = WorldPainter::palette(QColor(200, 80, 40), QColor(20, 20, 60));
    EXPECT_EQ(colours.value(Tone::soft), ColorMix::towardBlack(QColor(200, 80, 40), 0.14));
    // The check above only compares with the same helper; this one pins that the soft tone really
    // is darker.
    EXPECT_LT(colours.value(Tone::soft).lightness(), QColor(200, 80, 40).lightness());

    RoomKit::Room room;
    room.pieces = {{QStringLiteral("l"), PieceKind::lamp, 1, 2, 0}, {QStringLiteral("r"), PieceKind::rug, 3, 3, 1}};
    // furniture() flattens the room into parts in piece order and numbers them from 0 again for
    // each piece, so the rug's r-0 comes straight after the lamp's last part.
    const QList<WorldPainter::Furniture> entries = WorldPainter::furniture(room, colours, {10, 0});
    const qsizetype lampParts = RoomKit::entry(PieceKind::lamp).parts.size();
    ASSERT_EQ(entries.size(), lampParts + RoomKit::entry(PieceKind::rug).parts.size());
    EXPECT_EQ(entries[0].id, QStringLiteral("l-0"));
    EXPECT_EQ(entries[lampParts - 1].id, QStringLiteral("l-%1").arg(lampParts - 1));
    EXPECT_EQ(entries[lampParts].id, QStringLiteral("r-0"));
    EXPECT_EQ(entries[lampParts].pieceId, QStringLiteral("r"));
    const QList<RoomKit::Part> placed = RoomKit::placement(room.pieces[0], {10, 0});
    for (qsizetype j = 0; j < lampParts; ++j) {
        EXPECT_EQ(entries[j].part, placed[j]);
        EXPECT_EQ(entries[j].color, colours.value(placed[j].tone));
        EXPECT_EQ(entries[j].capColor.has_value(), placed[j].cap.has_value());
    }
}

TEST(WorldPainter, BoxShadesItsSidesAndTileMultipliesOpacity)
{
    const QColor colour(190, 90, 60);
    const WorldPainter painter;
    Canvas canvas;
    canvas.draw([&](QPainter& p) { painter.box(p, colour, 0, 0, 0, 2, 2, 1); });
    // The top is a diamond round (0, 0); the lit side A left below it, the
    // shaded side C right below it.
    EXPECT_TRUE(near(canvas.at({0, 0}), colour));
    // Both samples are face centres: (1, 2, 0.5) projects to (-14, 24 - 8) and (2, 1, 0.5) to (14,
    // 24 - 8). The lowest corner (2, 2, 0) is at y 32, so y 60 must stay empty.
    EXPECT_TRUE(near(canvas.at({-14, 16}), ColorMix::towardBlack(colour, 0.12)));
    EXPECT_TRUE(near(canvas.at({14, 16}), ColorMix::towardBlack(colour, 0.26)));
    EXPECT_EQ(canvas.at({0, 60}).alpha(), 0);

    Canvas tiles;
    QColor half = colour;
    half.setAlphaF(0.5);
    tiles.draw([&](QPainter& p) {
        painter.tile(p, colour, 0, 0, 2, 2, 0);
        painter.tile(p, half, 5, 0, 2, 2, 0, 0.5);
    });
    EXPECT_TRUE(near(tiles.at({0, 16}), colour));
    // The colour's own alpha and the opacity argument multiply: 0.5 * 0.5 * 255 is about 64. The
    // tile spans x 5 to 7 and y 0 to 2, so (6, 1) is its centre.
    EXPECT_NEAR(tiles.at(painter.project(6, 1, 0)).alpha(), 64, 2);
}

TEST(WorldPainter, RoomHasWallsUnlessItIsADacha)
{
    // A point of the back wall beside the window.
    const QPointF wall = roomPainter.project(1.5, 0, 3);
    // An empty or unknown kind gets walls just as home does.
    const struct {
        const char* kind;
        bool walls;
    } cases[] = {{"dacha", false}, {"home", true}, {"", true}, {"castle", true}};
    for (const auto& c : cases) {
        Canvas canvas;
        canvas.draw([&](QPainter& p) {
            roomPainter.drawRoom(p, QString::fromLatin1(c.kind), {}, Qt::red, Qt::blue, {}, {0, 0}, false, {});
        });
        EXPECT_EQ(canvas.at(wall).alpha() == 255, c.walls) << c.kind;
        // The floor is there in every room.
        EXPECT_EQ(canvas.at(roomPainter.project(4.5, 4.5, 0)).alpha(), 255) << c.kind;
    }
    // Turned twice, both walls come to the front and fade.
    Canvas turned;
    const WorldPainter back(2, {4.5, 4.5});
    // walls() is called alone because in a whole room the floor lies behind this sample point and
    // would hide the fading. An alpha of 56 is an opacity of about 0.22.
    turned.draw([&](QPainter& p) { back.walls(p, Qt::black, {0, 0}, 5.2); });
    EXPECT_NEAR(turned.at(back.project(1.5, 0, 3)).alpha(), 56, 3);
}

TEST(WorldPainter, ExtrasAndFurnitureDrawInDepthOrder)
{
    const RoomKit::Room room = oneBox();
    const QPointF top = roomPainter.project(4.25, 4.25, 0.78);
    const QList<WorldPainter::Furniture> parts =
        WorldPainter::furniture(room, WorldPainter::palette(Qt::red, Qt::blue), {0, 0});
    double deepest = -1e9;
    // Depth here is the picture y of a part's footprint centre, which grows toward the viewer, so
    // the maximum belongs to the nearest part.
    for (const auto& f : parts)
        deepest = std::max(deepest, roomPainter.project(f.part.dx + f.part.w / 2, f.part.dy + f.part.d / 2, 0).y());
    // The fill covers the whole canvas, so the sampled colour tells whether the extra was drawn
    // before or after the crate.
    auto cover = [](QColor colour) { return [colour](QPainter& p) { p.fillRect(QRectF(-500, -500, 1000, 1000), colour); }; };

    auto drawn = [&](const QList<WorldPainter::Extra>& extras) {
        Canvas canvas;
        canvas.draw([&](QPainter& p) {
            roomPainter.drawRoom(p, QStringLiteral("home"), room, Qt::red, Qt::blue, extras, {0, 0}, false, {});
        });
        return canvas.at(top);
    };
    const QColor plain = drawn({});
    // Behind the furniture, the extra is hidden at the piece; level with the
    // nearest part, it draws after it; of two level extras the later wins.
    EXPECT_EQ(drawn({{-1e6, cover(Qt::green)}}), plain);
    EXPECT_EQ(drawn({{deepest, cover(Qt::green)}}), QColor(Qt::green));
    EXPECT_EQ(drawn({{1e6, cover(Qt::green)}, {1e6, cover(Qt::magenta)}}), QColor(Qt::magenta));
    EXPECT_EQ(drawn({{1e6, cover(Qt::magenta)}, {1e6, cover(Qt::green)}}), QColor(Qt::green));
}

TEST(WorldPainter, EditingFadesTheOtherPieces)
{
    RoomKit::Room room = oneBox();
    room.pieces.append({QStringLiteral("mat"), PieceKind::rug, 0, 5, 0});
    const QPointF boxTop = roomPainter.project(4.25, 4.25, 0.78);
    const QPointF rug = roomPainter.project(1, 6.5, 0.02);
    // An empty picked value fades nothing, while an id that matches no piece still counts as a
    // pick and fades the crate.
    auto drawn = [&](bool grid, std::optional<QString> picked) {
        Canvas canvas;
        canvas.draw([&](QPainter& p) {
            roomPainter.drawRoom(p, QStringLiteral("home"), room, QColor(200, 60, 60), QColor(30, 30, 90), {}, {0, 0},
                                 grid, picked);
        });
        return canvas;
    };
    const Canvas plain = drawn(false, {});
    const Canvas gridOnly = drawn(true, {});
    const Canvas pickedBox = drawn(true, QStringLiteral("crate"));
    const Canvas pickedNone = drawn(true, QStringLiteral("nothing"));
    const Canvas pickedRug = drawn(true, QStringLiteral("mat"));
    EXPECT_EQ(gridOnly.at(boxTop), plain.at(boxTop));
    EXPECT_EQ(pickedBox.at(boxTop), plain.at(boxTop));
    EXPECT_NE(pickedNone.at(boxTop), plain.at(boxTop));
    EXPECT_EQ(pickedRug.at(boxTop), pickedNone.at(boxTop));
    // A flat part is never faded.
    EXPECT_EQ(pickedBox.at(rug), gridOnly.at(rug));
    // The picked piece's footprint is tinted beside it.
    const QPointF rugFootprint = roomPainter.project(3.5, 7.5, 0.06);
    // Compared with the grid-only picture, so the grid itself cannot account for the difference.
    EXPECT_NE(pickedRug.at(rugFootprint), gridOnly.at(rugFootprint));
}
