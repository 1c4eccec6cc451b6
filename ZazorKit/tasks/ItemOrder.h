#pragma once

#include "api/records/Item.h"
#include "api/records/WireWords.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>

// The order in which a list screen shows items. Every ordering is stable.
namespace ItemOrder {

enum class Sort { manual, due, importance };

constexpr std::array<std::pair<Sort, const char*>, 3> wireWords(Sort)
{
    return {{{Sort::manual, "manual"}, {Sort::due, "due"}, {Sort::importance, "importance"}}};
}

// By the people's own order, by due date, or by importance, on top of the
// creation order (newest first with `newFirst`).
QList<Item> sorted(const QList<Item>& items, Sort by, bool newFirst);
QList<Item> importantFirst(const QList<Item>& items);
// Items on the given spaces first.
QList<Item> favoritesFirst(const QList<Item>& items, const QSet<QString>& spaces);

} // namespace ItemOrder
