#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

struct Item;

// How items stand on their island in the pixel world.
namespace PixelScene {

// The areas of an island: "house", "left", "right".
const QStringList& areas();
// The item's place's area when it is one of the areas, else "house" (also
// for an item without a place).
QString area(const Item& item);

}  // namespace PixelScene
