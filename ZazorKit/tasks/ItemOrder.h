#pragma once

#include "api/records/Item.h"
#include "api/records/WireWords.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <vector>

// The order in which a list screen shows items. Every ordering is stable.
namespace ItemOrder {

enum class Sort { manual, due, importance };

constexpr std::array<std::pair<Sort, const char*>, 3> wireWords(Sort)
{
    return {{{Sort::manual, "manual"}, {Sort::due, "due"}, {Sort::importance, "importance"}}};
}

// Items in an order, as pointers into the list they were ordered from
// (valid while that list is): an item is more than a kilobyte, and a long
// list ordered afresh for each look at it would be copied whole each time.
using Order = std::vector<const Item*>;

// By the people's own order, by due date, or by importance, on top of the
// creation order (newest first with `newFirst`).
Order order(const QList<Item>& items, Sort by, bool newFirst);
QList<Item> sorted(const QList<Item>& items, Sort by, bool newFirst);
void importantFirst(Order& order);
QList<Item> importantFirst(const QList<Item>& items);
// The items of `items` in their order, or copies of them.
Order pointers(const QList<Item>& items);
QList<Item> copies(const Order& order);
// Items on the given spaces first.
void favoritesFirst(Order& order, const QSet<QString>& spaces);
QList<Item> favoritesFirst(const QList<Item>& items, const QSet<QString>& spaces);

} // namespace ItemOrder
