#pragma once

#include <QtCore/QList>
#include <QtCore/QPoint>
#include <QtCore/QSize>
#include <QtCore/QString>

// Places sprites on a sheet of fixed width in shelves: tallest first, then
// by name, left to right, a new shelf when the row is full. The same names
// and sizes always give the same places.
class ShelfPacker {
public:
    struct Item {
        QString name;
        QSize size;
    };
    struct Placed {
        QString name;
        QPoint at;
        QSize size;
    };
    struct Result {
        QList<Placed> placed;  // sorted by name
        QSize sheet;
    };

    // gap: free pixels between sprites, so that no sprite touches another.
    // An item wider than the sheet is refused (errors) and left out.
    static Result pack(QList<Item> items, int sheetWidth, int gap, QStringList& errors);
};
