#pragma once

#include "api/records/SpaceRoom.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

struct Interiors;

// Adds interior pieces to, and removes them from, the stored pieces of a
// space, whose interior pieces each name their house room.
namespace InteriorFurnish {

// The stored pieces with a new one of `kind` in `room` under `id` (turn 0,
// at the first free spot of the floor when the kind is a room kind), or
// none when the house places it in no slot of that room.
std::optional<QList<SpaceRoom::Piece>> add(const Interiors& interiors, const QString& house,
                                           const QList<SpaceRoom::Piece>& pieces, const QString& kind,
                                           const QString& room, const QString& id);
// Without every piece of that id, order kept.
QList<SpaceRoom::Piece> remove(const QList<SpaceRoom::Piece>& pieces, const QString& id);

}  // namespace InteriorFurnish
