/*
 * Checks the rules that change a room while it is furnished, as functions that take a room and
 * return a new one. The calls to add, turn, remove and move answer with an optional, and an empty
 * one means that the change is refused or has nothing to act on; withFloor and withWalls return a
 * plain room. The tables lean on the default home room, so the expected ids and cells depend on
 * its layout.
 */
#include "DozudOru/world/room/RoomEditorRules.h"

#include <gtest/gtest.h>

namespace room_editor_rules_test {

using RoomKit::PieceKind;

// The home plot's default room: rug (2, 2), sofa (0, 3), table (3, 3),
// tv (7, 3), kitchen (0, 0), lamp (7, 7); six pieces, largest x + y 14.
RoomKit::Room home()
{
    return RoomKit::defaultRoom(WorldMap::PlotKind::home);
}

// Returns a reference into the room passed in, so that room must outlive the result. An unknown id
// fails the test and yields a shared empty piece, which keeps the caller running.
const RoomKit::Piece& piece(const RoomKit::Room& room, const QString& id)
{
    for (const RoomKit::Piece& piece : room.pieces) {
        if (piece.id == id)
            return piece;
    }
    ADD_FAILURE() << "no piece " << id.toStdString();
    static const RoomKit::Piece none;
    return none;
}

// Every cell of the floor taken by a box.
RoomKit::Room packed()
{
    RoomKit::Room room;
    // This gives 81 boxes on a floor of 9 by 9, the last one at (8, 8); hence rug-81-16 below,
    // from 81 pieces and 8 + 8.
    for (int row = 0; row < 9; ++row) {
        for (int column = 0; column < 9; ++column)
            room.pieces.append({QStringLiteral("b%1-%2").arg(column).arg(row), PieceKind::box, double(column), double(row), 0});
    }
    return room;
}

TEST(RoomEditorRules, AddingPlacesAtTheFirstFreeSpotWithTheCountedId)
{
    struct Row {
        const char* name;
        RoomKit::Room room;
        PieceKind kind;
        std::optional<QString> id;
        QPointF at;
    };
    // One piece with an x + y of 0 makes the next id box-1-0, which this one already bears, so the
    // new box gets the suffix -2.
    RoomKit::Room taken;
    taken.pieces = {{QStringLiteral("box-1-0"), PieceKind::box, 0, 0, 0}};
    const QList<Row> rows{
        // Standing pieces block the sofa up to (5, 0); the flat rug does not.
        {"sofa in the home room", home(), PieceKind::sofa, QStringLiteral("sofa-6-14"), {5, 0}},
        {"a chair on a full floor", packed(), PieceKind::chair, std::nullopt, {}},
        {"a rug lies over a full floor", packed(), PieceKind::rug, QStringLiteral("rug-81-16"), {0, 0}},
        {"an id already borne", taken, PieceKind::box, QStringLiteral("box-1-0-2"), {1, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<RoomEditorRules::Added> added = RoomEditorRules::add(row.room, row.kind);
        ASSERT_EQ(added.has_value(), row.id.has_value());
        if (!added)
            continue;
        EXPECT_EQ(added->picked, *row.id);
        ASSERT_EQ(added->room.pieces.size(), row.room.pieces.size() + 1);
        // The old pieces keep their order and values, and the new one comes last.
        EXPECT_EQ(added->room.pieces.mid(0, row.room.pieces.size()), row.room.pieces);
        const RoomKit::Piece& made = added->room.pieces.last();
        EXPECT_EQ(made, (RoomKit::Piece{*row.id, row.kind, row.at.x(), row.at.y(), 0}));
        EXPECT_TRUE(RoomKit::canPlace(row.room.pieces, made));
    }
}

TEST(RoomEditorRules, TurningWrapsAndIsRefusedWhereTheFootprintDoesNotFit)
{
    RoomKit::Room room = home();
    // Two pieces are added for cases the default room lacks: one at the edge of the floor in
    // column 8, and one at turn 3, from which a step right has to wrap to 0.
    room.pieces.append({QStringLiteral("wardrobe"), PieceKind::wardrobe, 8, 0, 0});
    room.pieces.append({QStringLiteral("chair"), PieceKind::chair, 4, 7, 3});
    struct Row {
        const char* name;
        std::optional<QString> picked;
        int step;
        std::optional<qint64> turn;
    };
    const QList<Row> rows{
        {"nothing picked", std::nullopt, 1, std::nullopt},
        {"a piece that is gone", QStringLiteral("sofa-9-9"), 1, std::nullopt},
        {"left from 0 gives 3", QStringLiteral("tv-3"), -1, 3},
        {"right from 3 gives 0", QStringLiteral("chair"), 1, 0},
        {"the sofa would cover the table", QStringLiteral("sofa-1"), 1, std::nullopt},
        {"the wardrobe would leave the floor", QStringLiteral("wardrobe"), 1, std::nullopt},
        {"the rug turns under the table", QStringLiteral("rug-0"), 1, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<RoomKit::Room> turned = RoomEditorRules::turn(room, row.picked, row.step);
        ASSERT_EQ(turned.has_value(), row.turn.has_value());
        if (!turned)
            continue;
        EXPECT_EQ(piece(*turned, *row.picked).turn, *row.turn);
        // Setting the turn back must give the original room again, which shows that no other piece
        // and no position changed.
        RoomKit::Room back = *turned;
        for (RoomKit::Piece& each : back.pieces) {
            if (each.id == *row.picked)
                each.turn = piece(room, *row.picked).turn;
        }
        EXPECT_EQ(back, room) << "only the picked piece turns";
    }
}

TEST(RoomEditorRules, RemovingAndTonesChangeOnlyWhatTheyName)
{
    const RoomKit::Room room = home();
    // No pick gives an empty optional, unlike the unknown id below, which gives the room back.
    EXPECT_FALSE(RoomEditorRules::remove(room, std::nullopt));
    const std::optional<RoomKit::Room> removed = RoomEditorRules::remove(room, QStringLiteral("table-2"));
    ASSERT_TRUE(removed);
    EXPECT_EQ(removed->pieces.size(), 5);
    EXPECT_FALSE(std::any_of(removed->pieces.begin(), removed->pieces.end(),
                             [](const RoomKit::Piece& p) { return p.id == QStringLiteral("table-2"); }));
    // An unknown selection leaves the pieces as they are, still to be saved.
    EXPECT_EQ(RoomEditorRules::remove(room, QStringLiteral("gone")), room);

    const RoomKit::Room floored = RoomEditorRules::withFloor(room, RoomKit::FloorTone::grass);
    EXPECT_EQ(floored.style, (RoomKit::Style{RoomKit::FloorTone::grass, RoomKit::WallTone::plain}));
    EXPECT_EQ(floored.pieces, room.pieces);
    // Applied to the room with the grass floor, to show that new walls leave the floor alone.
    EXPECT_EQ(RoomEditorRules::withWalls(floored, RoomKit::WallTone::rose).style,
              (RoomKit::Style{RoomKit::FloorTone::grass, RoomKit::WallTone::rose}));
}

TEST(RoomEditorRules, MovingSnapsToCellsAndWaitsWhereThePieceMayNotStand)
{
    const RoomKit::Room room = home();
    struct Row {
        const char* name;
        QString id;
        QPointF pointer;
        std::optional<QPointF> at;
    };
    // Every drag takes hold at the piece's corner with the pointer at (1, 1).
    const QList<Row> rows{
        {"halves go away from zero", QStringLiteral("lamp-5"), {0.5, -0.5}, QPointF(7, 6)},
        {"just below a half stays", QStringLiteral("lamp-5"), {1.49, 0.51}, QPointF(7, 7)},
        {"onto the table", QStringLiteral("lamp-5"), {-2.8, -2.6}, std::nullopt},
        {"off the floor", QStringLiteral("lamp-5"), {3, 1}, std::nullopt},
        {"the table into the sofa", QStringLiteral("table-2"), {-1, 1}, std::nullopt},
        {"the rug over the sofa", QStringLiteral("rug-0"), {-1, 1}, QPointF(0, 2)},
        {"a piece that is gone", QStringLiteral("chair-9"), {1, 1}, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The missing piece has no corner to start from, and asking piece for it would fail the
        // test.
        const QPointF origin = row.id == QStringLiteral("chair-9") ? QPointF()
                                                                   : QPointF(piece(room, row.id).x, piece(room, row.id).y);
        // The new corner is the origin plus the pointer minus the hold, rounded on each axis. For
        // the lamp at (7, 7) with the pointer at (0.5, -0.5) that is (6.5, 5.5), which rounds to
        // (7, 6); with the pointer at (3, 1) it is (9, 7), outside columns 0 to 8, and refused.
        const std::optional<RoomKit::Room> moved = RoomEditorRules::move(room, row.id, origin, {1, 1}, row.pointer);
        ASSERT_EQ(moved.has_value(), row.at.has_value());
        if (moved) {
            EXPECT_EQ(QPointF(piece(*moved, row.id).x, piece(*moved, row.id).y), *row.at);
        }
    }
}

}  // namespace room_editor_rules_test
