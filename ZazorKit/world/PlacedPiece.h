#pragma once

#include <QtCore/QString>

// A piece of furniture placed in a house: its own id and kind, the room and
// the place it took, and its top-left pixel and size in the interior picture.
struct PlacedPiece {
    QString id;
    QString kind;
    QString room;
    QString slot;
    qint64 x = 0;
    qint64 y = 0;
    qint64 w = 0;
    qint64 h = 0;

    bool operator==(const PlacedPiece&) const = default;
};
