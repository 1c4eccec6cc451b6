/*
 * Sorts the items of the "house" area into placed pieces, rooms and the door. pieceFor() picks the
 * piece; an item with a piece is listed under both it and its room, one with just a room under
 * that room, and the rest at the door.
 */
#include "ZazorKit/scene/InteriorItems.h"

#include "ZazorKit/scene/WorldScene.h"
#include "ZazorKit/world/Interiors.h"
#include "ZazorKit/world/PixelScene.h"

namespace interior_items {

// The result points into `placed`, so it is valid just while that list lives unchanged.
const PlacedPiece* pieceFor(const Item& item, const std::optional<QString>& room, const Interiors& interiors,
                            const QList<PlacedPiece>& placed)
{
    // A named piece that is not among those placed falls through to the search by kind.
    if (item.place && item.place->piece) {
        for (const PlacedPiece& piece : placed) {
            if (piece.id == *item.place->piece)
                return &piece;
        }
    }
    // Every item has an object, its type's when its title names none: a
    // plain task lies where the house keeps boxes.
    for (const QString& kind : interiors.objects.value(toRaw(WorldScene::object(item)))) {
        const PlacedPiece* first = nullptr;
        for (const PlacedPiece& piece : placed) {
            if (piece.kind != kind)
                continue;
            // The order of kinds outweighs the room: with kinds [desk, shelf], a desk elsewhere
            // wins over a shelf in the item's own room.
            if (room && piece.room == *room)
                return &piece;
            if (!first)
                first = &piece;
        }
        if (first)
            return first;
    }
    return nullptr;
}

}  // namespace interior_items

InteriorItems::InteriorItems(const Interiors& interiors, const QList<PlacedPiece>& placed, const QList<Item>& items)
{
    for (const Item& item : items) {
        if (PixelScene::area(item) != QLatin1String("house"))
            continue;
        const std::optional<QString> room = item.place ? item.place->room : std::nullopt;
        if (const PlacedPiece* piece = interior_items::pieceFor(item, room, interiors, placed)) {
            byPiece[piece->id].append(item);
            // The piece's room is used, which may differ from the room the item names.
            byRoom[piece->room].append(item);
        } else if (room) {
            byRoom[*room].append(item);
        } else {
            door.append(item);
        }
    }
}
