#pragma once

#include "ZazorKit/scene/RoomKit.h"

#include <QtCore/QPointF>
#include <QtCore/QString>

#include <optional>

// The changes that furnishing makes to a space's room, as pure functions
// over the room being edited. Whether a footprint fits the floor and whether
// it collides with another standing piece is RoomKit's canPlace and place:
// these functions only decide which piece changes and how, and give the
// room to show and save, or none when the change is refused.
namespace RoomEditorRules {

// A room with a new piece and the id of that piece, to be picked.
struct Added {
    RoomKit::Room room;
    QString picked;

    bool operator==(const Added&) const = default;
};

// The id of a new piece of `kind`: the kind's word, the number of pieces,
// and the largest x + y of a piece (truncated), joined by "-" (sofa-6-14).
// When a piece already bears it (after a removal the count falls back),
// "-2", "-3"… is appended until it is free: one id names one piece.
QString newPieceId(const RoomKit::Room& room, RoomKit::PieceKind kind);

// The piece at the first free spot, added after the others; none when it
// fits nowhere.
std::optional<Added> add(const RoomKit::Room& room, RoomKit::PieceKind kind);

// The picked piece turned by `step` quarter turns (kept in 0…3); none when
// nothing is picked, the piece is gone, or the turned footprint would leave
// the floor or collide.
std::optional<RoomKit::Room> turn(const RoomKit::Room& room, const std::optional<QString>& picked, int step);

// The room without the picked piece (unchanged when it names none).
std::optional<RoomKit::Room> remove(const RoomKit::Room& room, const std::optional<QString>& picked);

RoomKit::Room withFloor(const RoomKit::Room& room, RoomKit::FloorTone floor);
RoomKit::Room withWalls(const RoomKit::Room& room, RoomKit::WallTone walls);

// The held piece carried by the pointer: taken hold of at `origin` (its
// corner then) with the pointer at `grab`, now at `pointer`, all in floor
// cells; its corner snaps to whole cells (halves away from zero). None when
// the piece is gone or may not stand there, so it waits at its last cell.
std::optional<RoomKit::Room> move(const RoomKit::Room& room, const QString& id, QPointF origin, QPointF grab,
                                  QPointF pointer);

}  // namespace RoomEditorRules
