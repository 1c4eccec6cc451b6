#include "ZazorKit/tasks/ItemOrder.h"

#include "ZazorKit/tasks/ManualOrder.h"

#include <algorithm>
#include <vector>

namespace item_order {

// An item is more than a kilobyte: orders are found on pointers to the
// items, and each item is copied once, into its place in the result.
QList<Item> inOrder(const std::vector<const Item*>& order)
{
    QList<Item> result;
    result.reserve(qsizetype(order.size()));
    for (const Item* item : order)
        result.append(*item);
    return result;
}

std::vector<const Item*> pointers(const QList<Item>& items)
{
    std::vector<const Item*> result;
    result.reserve(std::size_t(items.size()));
    for (const Item& item : items)
        result.push_back(&item);
    return result;
}

template <typename Less>
QList<Item> stableSorted(const QList<Item>& items, Less less)
{
    std::vector<const Item*> order = pointers(items);
    std::stable_sort(order.begin(), order.end(), [&](const Item* a, const Item* b) { return less(*a, *b); });
    return inOrder(order);
}

// The items that pass the test in input order, then the others in input order.
template <typename Test>
QList<Item> partitioned(const QList<Item>& items, Test test)
{
    std::vector<const Item*> order = pointers(items);
    std::stable_partition(order.begin(), order.end(), [&](const Item* item) { return test(*item); });
    return inOrder(order);
}

QList<Item> byDue(const QList<Item>& items)
{
    return stableSorted(items, [](const Item& a, const Item& b) {
        if (!a.dueAt || !b.dueAt)
            return a.dueAt.has_value() && !b.dueAt.has_value();
        return *a.dueAt < *b.dueAt;
    });
}

} // namespace item_order

QList<Item> ItemOrder::sorted(const QList<Item>& items, Sort by, bool newFirst)
{
    QList<Item> base = item_order::stableSorted(items, [newFirst](const Item& a, const Item& b) {
        if (a.createdAt != b.createdAt)
            return newFirst ? a.createdAt > b.createdAt : a.createdAt < b.createdAt;
        return a.id < b.id;
    });
    switch (by) {
    case Sort::manual: {
        const auto keyed = [](const Item& item) { return item.order && !item.order->isEmpty(); };
        QList<Item> withKey;
        QList<Item> rest;
        for (const Item& item : base)
            (keyed(item) ? withKey : rest).append(item);
        withKey = ManualOrder::ordered(withKey);
        return newFirst ? rest + withKey : withKey + rest;
    }
    case Sort::due:
        return item_order::byDue(base);
    case Sort::importance:
        return importantFirst(item_order::byDue(base));
    }
    return base;
}

QList<Item> ItemOrder::importantFirst(const QList<Item>& items)
{
    return item_order::partitioned(items, [](const Item& item) { return item.isImportant(); });
}

QList<Item> ItemOrder::favoritesFirst(const QList<Item>& items, const QSet<QString>& spaces)
{
    if (spaces.isEmpty())
        return items;
    return item_order::partitioned(items,
                                   [&](const Item& item) { return spaces.contains(item.spaceId); });
}
