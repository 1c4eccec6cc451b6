/*
 * Computes each edit on a copy of the given room and returns the copy, so a refused edit leaves
 * the caller's room untouched. turn and move share one path: find the piece, alter a copy that
 * keeps its id, ask canPlace about it against the unaltered list, and only then swap it in.
 */
#include "DozudOru/world/room/RoomEditorRules.h"

#include <algorithm>
#include <cmath>

namespace room_editor_rules {

bool bears(const QList<RoomKit::Piece>& pieces, const QString& id)
{
    return std::any_of(pieces.begin(), pieces.end(), [&id](const RoomKit::Piece& piece) { return piece.id == id; });
}

// Every piece of that id replaced, order kept.
RoomKit::Room replaced(const RoomKit::Room& room, const QString& id, const RoomKit::Piece& by)
{
    RoomKit::Room changed = room;
    for (RoomKit::Piece& piece : changed.pieces) {
        if (piece.id == id)
            piece = by;
    }
    return changed;
}

// The pointer leads into the room's own list, so it is valid only while that room lives unchanged.
const RoomKit::Piece* find(const RoomKit::Room& room, const QString& id)
{
    const auto found = std::find_if(room.pieces.begin(), room.pieces.end(),
                                    [&id](const RoomKit::Piece& piece) { return piece.id == id; });
    return found == room.pieces.end() ? nullptr : &*found;
}

}  // namespace room_editor_rules

namespace RoomEditorRules {

QString newPieceId(const RoomKit::Room& room, RoomKit::PieceKind kind)
{
    // Starting at 0 covers the empty room: its first sofa is sofa-0-0.
    qint64 sum = 0;
    for (const RoomKit::Piece& piece : room.pieces)
        sum = std::max(sum, qint64(std::trunc(piece.x + piece.y)));
    const QString base = QStringLiteral("%1-%2-%3").arg(toRaw(kind)).arg(room.pieces.size()).arg(sum);
    QString id = base;
    // Ends at the latest once every existing piece has been passed, as each n gives a different
    // id.
    for (int n = 2; room_editor_rules::bears(room.pieces, id); ++n)
        id = base + QLatin1Char('-') + QString::number(n);
    return id;
}

std::optional<Added> add(const RoomKit::Room& room, RoomKit::PieceKind kind)
{
    std::optional<RoomKit::Piece> spot = RoomKit::place(room.pieces, kind);
    if (!spot)
        return std::nullopt;
    // The id is set before the piece is appended, so the list and the returned pick name the same
    // piece.
    spot->id = newPieceId(room, kind);
    Added added{room, spot->id};
    added.room.pieces.append(*spot);
    return added;
}

std::optional<RoomKit::Room> turn(const RoomKit::Room& room, const std::optional<QString>& picked, int step)
{
    if (!picked)
        return std::nullopt;
    const RoomKit::Piece* piece = room_editor_rules::find(room, *picked);
    if (!piece)
        return std::nullopt;
    RoomKit::Piece turned = *piece;
    // The mask also wraps negative sums: 0 - 1 = -1 becomes 3, and 3 + 1 = 4 becomes 0.
    turned.turn = (piece->turn + step) & 3;
    if (!RoomKit::canPlace(room.pieces, turned))
        return std::nullopt;
    return room_editor_rules::replaced(room, *picked, turned);
}

std::optional<RoomKit::Room> remove(const RoomKit::Room& room, const std::optional<QString>& picked)
{
    if (!picked)
        return std::nullopt;
    RoomKit::Room changed = room;
    // An id that matches nothing still yields a room, equal to the old one; only a missing pick
    // yields none.
    changed.pieces.removeIf([&picked](const RoomKit::Piece& piece) { return piece.id == *picked; });
    return changed;
}

RoomKit::Room withFloor(const RoomKit::Room& room, RoomKit::FloorTone floor)
{
    RoomKit::Room changed = room;
    changed.style.floor = floor;
    return changed;
}

RoomKit::Room withWalls(const RoomKit::Room& room, RoomKit::WallTone walls)
{
    RoomKit::Room changed = room;
    changed.style.walls = walls;
    return changed;
}

std::optional<RoomKit::Room> move(const RoomKit::Room& room, const QString& id, QPointF origin, QPointF grab,
                                  QPointF pointer)
{
    const RoomKit::Piece* piece = room_editor_rules::find(room, id);
    if (!piece)
        return std::nullopt;
    // The new corner is counted from where the drag began, not from the piece's present cell,
    // which would add the whole distance again at each step. With origin 3, grab 3.4 and pointer
    // 5.2, x is 4.8 and snaps to 5.
    RoomKit::Piece moved = *piece;
    // std::round takes halves away from zero.
    moved.x = std::round(origin.x() + pointer.x() - grab.x());
    moved.y = std::round(origin.y() + pointer.y() - grab.y());
    if (!RoomKit::canPlace(room.pieces, moved))
        return std::nullopt;
    return room_editor_rules::replaced(room, id, moved);
}

}  // namespace RoomEditorRules
