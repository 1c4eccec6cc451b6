#pragma once

#include "api/records/Item.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>

struct Interiors;
struct PlacedPiece;

// The items of a space's house sorted onto its interior: the items lying on
// each placed piece, the items of each house room, and those waiting at the
// door. Items of the island's zones take no part.
struct InteriorItems {
    // Placed piece id → its items, in the order of the input.
    QMap<QString, QList<Item>> byPiece;
    // House room id → the items on its pieces and those placed in it without one.
    QMap<QString, QList<Item>> byRoom;
    // House items of no piece and no room.
    QList<Item> door;

    InteriorItems() = default;
    // An item goes on the piece its place names when that piece is placed,
    // else on a piece that can carry its object, its type's when nothing
    // else names one (in the room it names, when there is one), else to its
    // room, else to the door.
    InteriorItems(const Interiors& interiors, const QList<PlacedPiece>& placed, const QList<Item>& items);
};
