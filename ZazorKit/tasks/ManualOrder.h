#pragma once

#include "api/records/Item.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <algorithm>
#include <optional>

// Hand-made order of a list: each element carries a short text key of the
// 62 characters 0-9, A-Z, a-z, read as a base-62 fraction and compared as
// text. A move normally gives the moved element one new key between its
// neighbours' keys.
namespace ManualOrder {

// Items by key as text, keyed before unkeyed (an empty key is none); equal
// keys and unkeyed items keep their input order.
QList<Item> ordered(const QList<Item>& items);

// The keys to write after a move, by item id: only the moved item's when
// the list's keys are usable, else fresh keys for every item in the given
// order. Nothing when the moved item is missing or its neighbours' keys are
// out of order.
QHash<QString, QString> keys(const QList<Item>& items, const QString& movedId);

// `count` keys in ascending order, spread evenly; none for a count below 1.
QStringList keysFor(int count);

// A key strictly between `lower` (none: before everything) and `upper`
// (none: no bound). With both given, `lower` must sort before `upper`.
QString keyBetween(const std::optional<QString>& lower, const std::optional<QString>& upper);

// Whether every key of a list can be kept: present, distinct, made of the
// alphabet, at most 89 characters long and not ending with "0".
bool keysUsable(const QList<std::optional<QString>>& keys);

// The elements at `from` moved as one block to `to` (a position in the list
// before the move, 0 to its size). Invalid positions leave the list as it is.
template <typename T>
QList<T> moved(const QList<T>& list, const QSet<int>& from, int to)
{
    const int count = int(list.size());
    if (to < 0 || to > count)
        return list;
    QList<int> positions(from.cbegin(), from.cend());
    std::sort(positions.begin(), positions.end());
    if (!positions.isEmpty() && (positions.first() < 0 || positions.last() >= count))
        return list;
    QList<T> block;
    QList<T> rest;
    for (int i = 0; i < count; ++i) {
        if (std::binary_search(positions.cbegin(), positions.cend(), i))
            block.append(list[i]);
        else
            rest.append(list[i]);
    }
    const auto before = std::count_if(positions.cbegin(), positions.cend(),
                                      [to](int position) { return position < to; });
    QList<T> result = rest.mid(0, to - before);
    result.append(block);
    result.append(rest.mid(to - before));
    return result;
}

} // namespace ManualOrder
