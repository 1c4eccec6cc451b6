/*
 * Adds a piece by building the whole new list first and asking the house to place it, returning
 * the list if the new piece lands in the wanted room; removal filters by id. The given lists are
 * left unchanged.
 */
#include "ZazorKit/scene/InteriorFurnish.h"

#include "ZazorKit/scene/RoomKit.h"
#include "ZazorKit/world/Interiors.h"

namespace InteriorFurnish {

std::optional<QList<SpaceRoom::Piece>> add(const Interiors& interiors, const QString& house,
                                           const QList<SpaceRoom::Piece>& pieces, const QString& kind,
                                           const QString& room, const QString& id)
{
    QList<RoomKit::Piece> floor;
    // Pieces of a kind RoomKit does not know are left out here, so they take no floor spot, but
    // they stay in the returned list.
    for (const SpaceRoom::Piece& piece : pieces) {
        if (const std::optional<RoomKit::PieceKind> known = fromRaw<RoomKit::PieceKind>(piece.kind))
            floor.append({piece.id, *known, piece.x, piece.y, piece.turn});
    }
    SpaceRoom::Piece added{id, kind, 0, 0, 0, room};
    if (const std::optional<RoomKit::PieceKind> known = fromRaw<RoomKit::PieceKind>(kind)) {
        // With no free spot, x and y stay 0 and the piece can still be accepted.
        if (const std::optional<RoomKit::Piece> spot = RoomKit::place(floor, *known)) {
            added.x = spot->x;
            added.y = spot->y;
        }
    }
    QList<SpaceRoom::Piece> candidate = pieces;
    candidate.append(added);

    QList<Interiors::Request> requests;
    for (const SpaceRoom::Piece& piece : candidate)
        requests.append({piece.id, piece.kind, piece.room});
    for (const PlacedPiece& placed : interiors.assign(house, requests)) {
        // The id must be new among the pieces, since the placement is looked up by it.
        if (placed.id == id && placed.room == room)
            return candidate;
    }
    return std::nullopt;
}

QList<SpaceRoom::Piece> remove(const QList<SpaceRoom::Piece>& pieces, const QString& id)
{
    QList<SpaceRoom::Piece> kept;
    for (const SpaceRoom::Piece& piece : pieces) {
        if (piece.id != id)
            kept.append(piece);
    }
    return kept;
}

}  // namespace InteriorFurnish
