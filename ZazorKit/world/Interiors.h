#pragma once

#include "ZazorKit/world/PlacedPiece.h"
#include "ZazorKit/world/Resident.h"
#include "api/records/AvatarTraits.h"

#include <QtCore/QJsonValue>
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

    // A drawn effect (a fire, a lamp, a screen...); the interior engine knows
    // the kinds and reads the coordinates it needs.
    struct Fx {
        QString kind;
        std::optional<qint64> x, y, w, h;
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
        // The floor row, the door and the mascot's place, and the house's own effects.
        qint64 ground = 0;
        Point door;
        Point vovuvado;
        QList<Fx> fx;
    };

    struct Piece {
        qint64 w = 0;
        qint64 h = 0;
        // The room it goes to by default.
        QString room;
        bool wall = false;
        // Lies flat on the floor, like a rug.
        bool flat = false;
        std::optional<Fx> fx = std::nullopt;
    };

    // Where the people of a space stay in each mode ("none" serves every
    // mode without a rule of its own).
    struct ResidentRules {
        struct Rule {
            // Most preferred first.
            QStringList rooms;
            QStringList pieces;
            QString pose;
        };
        // Modes in which a person is not at home.
        QStringList away;
        QMap<QString, Rule> modes;
        // The trousers colour of every resident.
        QString pants;
    };

    // A person to put into the house.
    struct Person {
        QString id;
        std::optional<QString> name;
        std::optional<AvatarTraits> avatar;
        QString mode;
    };

    // What lies under a point: a placed piece, else a room.
    struct Hit {
        QString piece;  // empty for a room
        QString room;
        bool operator==(const Hit&) const = default;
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
    // Strings of seasonal lights: offsets (dx, dy) from the lit piece.
    QList<QList<qint64>> xmasLights;
    ResidentRules residents;

    // The "interiors" member of the atlas manifest; every key is required
    // but the flags and places marked optional. Throws JsonDecodingError.
    static Interiors fromJson(const QJsonValue& value);

    // The house's layout, else the "cottage" one, else none.
    const Layout* layout(const QString& house) const;

    // Puts each requested piece in the smallest fitting free place of its
    // room (or, failing that, of any room), preferring places that have no
    // default piece; then fills the free default places whose kind the user
    // did not place. Flat pieces come first in the result. Requests that
    // cannot be served are left out.
    QList<PlacedPiece> assign(const QString& house, const QList<Request>& requests) const;

    // Puts each person not away into the room their mode's rule prefers,
    // on the first matching placed piece there, side by side.
    QList<Resident> residentsOf(const QString& house, const QList<PlacedPiece>& placed,
                                const QList<Person>& people) const;
    // The rooms in which a piece of this kind would stand where asked.
    QStringList rooms(const QString& kind, const QString& house) const;
    // The last placed piece under the point (with a margin of one pixel to
    // the sides and two above), else the room, else none.
    std::optional<Hit> hit(const QString& house, const QList<PlacedPiece>& placed, qint64 x, qint64 y) const;
};
