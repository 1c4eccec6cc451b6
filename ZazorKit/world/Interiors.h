#pragma once

#include "ZazorKit/world/PlacedPiece.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

// The inside of the islands' houses: per house a layout of rooms with the
// places where furniture can stand, the furniture catalogue, and the piece
// kinds on which the objects of items may appear. Positions are pixels of
// the interior picture, y downwards.
struct Interiors {
    struct Size {
        qint64 w = 0;
        qint64 h = 0;
    };

    struct Point {
        qint64 x = 0;
        qint64 y = 0;
    };

    // A place for one piece: its horizontal centre, the row a piece standing
    // there has its bottom on, and the largest piece that fits.
    struct Slot {
        QString id;
        qint64 x = 0;
        qint64 y = 0;
        qint64 w = 0;
        qint64 h = 0;
        // On the wall rather than on the floor.
        bool wall = false;
    };

    struct Room {
        QString id;
        qint64 x = 0;
        qint64 y = 0;
        qint64 w = 0;
        qint64 h = 0;
        // The centre and bottom row of the room's rug place.
        std::optional<Point> rug;
        QList<Slot> slots;
    };

    struct Layout {
        // In search order.
        QList<Room> rooms;
        // Slot id to the piece kind standing there unless the user placed that kind.
        QMap<QString, QString> defaults;
        // When present, the only kinds that may be placed in this house.
        std::optional<QStringList> allow;
    };

    struct Piece {
        qint64 w = 0;
        qint64 h = 0;
        // The room it goes to by default.
        QString room;
        bool wall = false;
        // Lies flat on the floor, like a rug.
        bool flat = false;
    };

    // A piece to place: its id, kind and, when chosen, its room.
    struct Request {
        QString id;
        QString kind;
        std::optional<QString> room;
    };

    Size size;
    QMap<QString, Layout> houses;
    QMap<QString, Piece> pieces;
    // The raw word of a scene object to the piece kinds it may appear on,
    // most preferred first.
    QMap<QString, QStringList> objects;

    // The house's layout, else the "cottage" one, else none.
    const Layout* layout(const QString& house) const;

    // Puts each requested piece in the smallest fitting free place of its
    // room (or, failing that, of any room), preferring places that have no
    // default piece; then fills the free default places whose kind the user
    // did not place. Flat pieces come first in the result. Requests that
    // cannot be served are left out.
    QList<PlacedPiece> assign(const QString& house, const QList<Request>& requests) const;
};
