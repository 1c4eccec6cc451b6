/*
 * Covers the geometry of a furnished room on a floor of nine by nine cells: turning and placing
 * pieces, reading and storing rooms, and finding spots for pieces, dropped items and people.
 * Pieces are built with a short helper and passed to free functions that return their result, so
 * the tests share no state. Footprints are in cells, and a quarter turn swaps width and depth.
 * Blocking pieces take their cells away from the other searches, while flat ones leave them free.
 */
#include "ZazorKit/scene/RoomKit.h"
#include "ZazorKit/tests/FigureTestSupport.h"
#include "api/client/Json.h"
#include "api/records/SpaceRoom.h"

#include <gtest/gtest.h>

namespace room_kit_test {

using figure_test::expectRect;

using namespace RoomKit;
using K = PieceKind;

Piece piece(const char* id, PieceKind kind, double x, double y, qint64 turn = 0)
{
    return {QString::fromLatin1(id), kind, x, y, turn};
}

}  // namespace room_kit_test

using namespace room_kit_test;

TEST(RoomKit, TurnsSwapFootprintsAndKeepEveryBoxInside)
{
    // Unturned, a sofa is 2 wide and 4 deep. Turns wrap around at four in both directions, so 4
    // equals 0 and -1 equals 3.
    EXPECT_EQ(size(K::sofa, 1), QSizeF(4, 2));
    EXPECT_EQ(size(K::sofa, 4), QSizeF(2, 4));
    EXPECT_EQ(size(K::sofa, -1), QSizeF(4, 2));
    const Part first = entry(K::sofa).parts.first();
    EXPECT_EQ(turned(first, K::sofa, 0), first);
    EXPECT_EQ(turned(first, K::sofa, 4), first);
    EXPECT_EQ(turned(first, K::sofa, -1), turned(first, K::sofa, 3));
    const Part half = turned(first, K::sofa, 2);
    EXPECT_NEAR(half.dx, 0.3, 1e-12);
    EXPECT_NEAR(half.dy, 0.15, 1e-12);

    for (PieceKind kind : allCases<PieceKind>()) {
        SCOPED_TRACE(toRaw(kind).toStdString());
        EXPECT_EQ(isFlat(kind), kind == K::rug);
        for (qint64 turn : {0, 1, 2, 3, -1}) {
            const QSizeF footprint = size(kind, turn);
            // With the piece and the origin both at zero, part coordinates can be compared with
            // the footprint directly; the 1e-9 absorbs rounding.
            for (const Part& part : placement(piece("p", kind, 0, 0, turn), QPointF(0, 0))) {
                EXPECT_GE(part.dx, -1e-9);
                EXPECT_GE(part.dy, -1e-9);
                EXPECT_LE(part.dx + part.w, footprint.width() + 1e-9);
                EXPECT_LE(part.dy + part.d, footprint.height() + 1e-9);
            }
        }
    }
    // Placement moves by the origin and the piece's position; caps turn with their box.
    const QList<Part> lamp = placement(piece("l", K::lamp, 2, 3, 1), QPointF(10, 20));
    // This comes to 12.3: origin 10, piece position 2, and 0.3 within the footprint after the
    // quarter turn.
    EXPECT_NEAR(lamp.last().dx, 10 + 2 + (1 - 0.3 - 0.4), 1e-12);
    // A cap is measured from its own box, so neither the origin nor the piece's position enters
    // here.
    EXPECT_NEAR(lamp.last().cap->dx, 0.4 - 0.2, 1e-12);
}

TEST(RoomKit, DrawingBoundsTakeEveryCornerAndCap)
{
    // Rectangles are x, y, width and height, so the rug reaches from -46 to 60 across and from -4
    // to 60 down.
    expectRect(box(K::rug), QRectF(-46, -4, 106, 64));
    expectRect(box(K::tree), QRectF(-24, -58.8, 47.4, 81.2));
    expectRect(box(K::lamp), QRectF(-13, -45, 26, 60.2));
}

TEST(RoomKit, StoredRoomsReadOverThePlotsDefault)
{
    const Room home = defaultRoom(WorldMap::PlotKind::home);
    EXPECT_EQ(home.style, (Style{FloorTone::wood, WallTone::plain}));
    // Default pieces get their id from the kind and their index in the list.
    EXPECT_EQ(home.pieces.value(0).id, QStringLiteral("rug-0"));
    EXPECT_EQ(home.pieces.value(1).id, QStringLiteral("sofa-1"));
    EXPECT_EQ(defaultRoom(WorldMap::PlotKind::dacha).pieces.value(3), piece("bench-3", K::bench, 1, 6, 1));

    const auto read = [](const char* json) {
        return room(WorldMap::PlotKind::trip, SpaceRoom::fromJson(JsonReader::parse(QByteArray(json))));
    };
    // The unknown floor "marble" falls back to this plot's stone, while the known wall is kept. A
    // missing piece list means the default pieces; an empty list, below, means an empty room.
    const Room odd = read(R"({"floor":"marble","walls":"sky"})");
    EXPECT_EQ(odd.style, (Style{FloorTone::stone, WallTone::sky}));
    EXPECT_EQ(odd.pieces, defaultRoom(WorldMap::PlotKind::trip).pieces);
    EXPECT_TRUE(read(R"({"pieces":[]})").pieces.isEmpty());
    const Room kept = read(R"({"walls":"rose","pieces":[{"id":"a","kind":"sofa","x":1,"y":2,"turn":1,"room":"hall"},)"
                           R"({"id":"b","kind":"piano","x":0,"y":0,"turn":0},{"id":"c","kind":"box","x":5.5,"y":0,"turn":2}]})");
    // The piano is dropped as an unknown kind without failing the rest, and the half-cell position
    // 5.5 survives.
    EXPECT_EQ(kept.pieces, (QList<Piece>{piece("a", K::sofa, 1, 2, 1), piece("c", K::box, 5.5, 0, 2)}));

    const SpaceRoom back = stored(kept);
    EXPECT_EQ(back.floor, QStringLiteral("stone"));
    EXPECT_EQ(back.walls, QStringLiteral("rose"));
    ASSERT_EQ(back.pieces->size(), 2);
    // The "hall" tag read above isn't carried by a Piece, so it is gone when the room is stored
    // again.
    EXPECT_FALSE(back.pieces->first().room);
    EXPECT_EQ(room(WorldMap::PlotKind::trip, back), kept);
    // An empty room must be stored as an empty list; left out, it would read back as the default
    // furniture.
    EXPECT_EQ(stored(Room{defaultStyle, {}}).pieces, QList<SpaceRoom::Piece>());
}

TEST(RoomKit, PiecesStandOnlyWhereNothingElseBlocks)
{
    const QList<Piece> room{piece("t", K::table, 3, 3)};
    struct Case {
        const char* name;
        Piece candidate;
        bool allowed;
    };
    // The table covers 3 to 5 on both axes. A sofa at 1, 3 ends at x = 3 and merely touches it;
    // one at 2, 2 overlaps. The table itself is matched by id and not counted against its own
    // move. At x = 8 a sofa would end at 10, past the floor's 9, but turned at 5, 7 it ends
    // exactly at 9, 9.
    const Case cases[] = {
        {"a rug over a table", piece("r", K::rug, 2, 2), true},
        {"a sofa over a table", piece("s", K::sofa, 2, 2), false},
        {"a sofa touching the table's edge", piece("s", K::sofa, 1, 3), true},
        {"the table moved onto its own footprint", piece("t", K::table, 3.5, 3), true},
        {"beyond the floor", piece("s", K::sofa, 8, 0), false},
        {"turned to fit along the edge", piece("s", K::sofa, 5, 7, 1), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(canPlace(room, c.candidate), c.allowed);
    }

    EXPECT_EQ(place({}, K::sofa), piece("probe", K::sofa, 0, 0));
    // The search goes along x first: the turned wardrobe blocks the start of the row, and the box
    // lands at x = 3.
    EXPECT_EQ(place({piece("w", K::wardrobe, 0, 0, 1)}, K::box), piece("probe", K::box, 3, 0));
    QList<Piece> full;
    for (int y = 0; y < 9; y += 3)
        for (int x = 0; x < 9; x += 3)
            full.append(piece(qPrintable(QStringLiteral("b%1%2").arg(x).arg(y)), K::bed, x, y, 1));
    EXPECT_FALSE(place(full, K::chair));

    const QList<Cell> free = freeCells({});
    ASSERT_EQ(free.size(), 81);
    EXPECT_EQ(free.value(1), (Cell{1, 0}));
    EXPECT_EQ(freeCells({piece("r", K::rug, 0, 0)}).size(), 81);
    // The table takes four of the 81 cells; the rug above takes none.
    EXPECT_EQ(freeCells({piece("t", K::table, 3, 3)}).size(), 77);
}

TEST(RoomKit, DroppedItemsSettleOnFreeGroundApartFromTheOthers)
{
    EXPECT_EQ(settleDrop({4.2, 4.7}, {}, {}), QPointF(4.2, 4.7));
    // Drops outside the floor are pulled to half a cell from its edge, here 0.5 and 8.5.
    EXPECT_EQ(settleDrop({-3, 20}, {}, {}), QPointF(0.5, 8.5));
    // Exactly itemGap away is near enough; any nearer pushes the drop off.
    EXPECT_EQ(settleDrop({2, 2}, {{2.85, 2}}, {}), QPointF(2, 2));
    EXPECT_NE(settleDrop({2, 2}, {{2.84, 2}}, {}), QPointF(2, 2));
    // Off a blocking piece onto the nearest free ground.
    const QPointF off = settleDrop({4.5, 4.5}, {}, {piece("t", K::table, 3, 3)});
    EXPECT_TRUE(off.x() < 3 || off.x() >= 5 || off.y() < 3 || off.y() >= 5);
    QList<Piece> full;
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
            full.append(piece(qPrintable(QStringLiteral("c%1%2").arg(x).arg(y)), K::chair, x, y));
    // With a chair on every cell there is no free ground, so the drop keeps its clamped position
    // instead of failing.
    EXPECT_EQ(settleDrop({-3, 20}, {}, full), QPointF(0.5, 8.5));
}

TEST(RoomKit, DwellersStepAsideSpreadOutAndStroll)
{
    const QMap<QString, QPointF> moved =
        shoveAside({4.5, 4.5}, {{"same", {4.5, 4.5}}, {"far", {5.4, 4.5}}, {"near", {4.5, 5}}}, {});
    // The result names just the people who moved. "far" already stands 0.9 away and stays.
    EXPECT_EQ(moved.keys(), (QStringList{"near", "same"}));
    // Someone on the very same point gives no direction to push in, and is moved by 0.9 / √2 =
    // 0.6364 along x; "near" is pushed straight out to 4.5 + 0.9 = 5.4.
    EXPECT_NEAR(moved["same"].x(), 4.5 + 0.6364, 1e-4);
    EXPECT_NEAR(moved["near"].y(), 5.4, 1e-9);

    const QStringList ids{"anna", "bek", "cat"};
    const QList<QPointF> spread = spreadDwellers(ids, {}, 7);
    ASSERT_EQ(spread.size(), 3);
    // The same seed must give the same places.
    EXPECT_EQ(spreadDwellers(ids, {}, 7), spread);
    EXPECT_NE(spread.at(0), spread.at(1));
    // Two free cells for three people: two of them share one.
    QList<Piece> crowded;
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
            if (y != 8 || x > 1)
                crowded.append(piece(qPrintable(QStringLiteral("c%1%2").arg(x).arg(y)), K::chair, x, y));
    const QList<QPointF> squeezed = spreadDwellers(ids, crowded, 7);
    EXPECT_TRUE(squeezed.at(0) == squeezed.at(1) || squeezed.at(0) == squeezed.at(2) || squeezed.at(1) == squeezed.at(2));
    crowded.append(piece("x", K::chair, 0, 8));
    crowded.append(piece("y", K::chair, 1, 8));
    // With no free cell left, everyone falls back to the middle of the floor.
    EXPECT_EQ(spreadDwellers(ids, crowded, 7), (QList<QPointF>(3, QPointF(4.5, 4.5))));

    for (qint64 seed : {0, 5, 23, 999, -5}) {
        const std::optional<QPointF> target = strollTarget({4.5, 4.5}, {}, seed);
        ASSERT_TRUE(target);
        // The larger of the two axis distances counts, so a diagonal step is one cell: strolls go
        // one or two cells.
        const double d = std::max(std::abs(target->x() - 4.5), std::abs(target->y() - 4.5));
        EXPECT_TRUE(d == 1 || d == 2);
    }
    EXPECT_EQ(strollTarget({4.5, 4.5}, {}, -5), strollTarget({4.5, 4.5}, {}, 5));
    EXPECT_FALSE(strollTarget({4.5, 4.5}, crowded, 1));
}
