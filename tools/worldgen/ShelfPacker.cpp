/*
 * Sorts the items by height, walks them once with a cursor for the current shelf, and sorts the
 * places by name at the end.
 */
#include "tools/worldgen/ShelfPacker.h"

#include <QtCore/QStringList>

#include <algorithm>

ShelfPacker::Result ShelfPacker::pack(QList<Item> items, int sheetWidth, int gap, QStringList& errors)
{
    // The name breaks ties, so with unique names the input order has no effect.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.size.height() != b.size.height()) {
            return a.size.height() > b.size.height();
        }
        return a.name < b.name;
    });
    Result result;
    int x = 0;
    int y = 0;
    int shelf = 0;
    for (const Item& item : items) {
        if (item.size.width() > sheetWidth || item.size.width() <= 0 || item.size.height() <= 0) {
            errors.append(QStringLiteral("%1: %2 × %3 does not fit a sheet %4 wide")
                              .arg(item.name)
                              .arg(item.size.width())
                              .arg(item.size.height())
                              .arg(sheetWidth));
            continue;
        }
        // x already includes the gap: on a 64 wide sheet, after a width of 30, x is 31, so 33
        // still fits and 34 opens a new shelf.
        if (x > 0 && x + item.size.width() > sheetWidth) {
            y += shelf + gap;
            x = 0;
            shelf = 0;
        }
        result.placed.append(Placed{item.name, QPoint(x, y), item.size});
        x += item.size.width() + gap;
        shelf = std::max(shelf, item.size.height());
    }
    // Without any placed item the sheet is still one pixel high.
    result.sheet = QSize(sheetWidth, std::max(1, y + shelf));
    std::sort(result.placed.begin(), result.placed.end(),
              [](const Placed& a, const Placed& b) { return a.name < b.name; });
    return result;
}
