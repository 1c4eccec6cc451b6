#include "ZazorKit/tasks/ItemOrder.h"

#include <algorithm>
#include <vector>

namespace item_order {

template <typename Less> void stableSort(ItemOrder::Order& order, Less less)
{
    std::stable_sort(order.begin(), order.end(), [&](const Item* a, const Item* b) { return less(*a, *b); });
}

// The items that pass the test in their order, then the others in theirs.
template <typename Test> void partition(ItemOrder::Order& order, Test test)
{
    std::stable_partition(order.begin(), order.end(), [&](const Item* item) { return test(*item); });
}

void byDue(ItemOrder::Order& order)
{
    stableSort(order, [](const Item& a, const Item& b) {
        if (!a.dueAt || !b.dueAt)
            return a.dueAt.has_value() && !b.dueAt.has_value();
        return *a.dueAt < *b.dueAt;
    });
}

// The items with an order key by their keys, the others in their order
// before them with `newFirst`, after them without.
void manual(ItemOrder::Order& order, bool newFirst)
{
    const auto keyed = [](const Item& item) { return item.order && !item.order->isEmpty(); };
    partition(order, [&](const Item& item) { return keyed(item) != newFirst; });
    const auto withKey = newFirst ? std::find_if(order.begin(), order.end(), [&](const Item* item) { return keyed(*item); })
                                  : order.begin();
    const auto end = newFirst ? order.end()
                              : std::find_if(order.begin(), order.end(), [&](const Item* item) { return !keyed(*item); });
    std::stable_sort(withKey, end, [](const Item* a, const Item* b) { return *a->order < *b->order; });
}

} // namespace item_order

ItemOrder::Order ItemOrder::pointers(const QList<Item>& items)
{
    Order result;
    result.reserve(std::size_t(items.size()));
    for (const Item& item : items)
        result.push_back(&item);
    return result;
}

QList<Item> ItemOrder::copies(const Order& order)
{
    QList<Item> result;
    result.reserve(qsizetype(order.size()));
    for (const Item* item : order)
        result.append(*item);
    return result;
}

ItemOrder::Order ItemOrder::order(const QList<Item>& items, Sort by, bool newFirst)
{
    Order order = pointers(items);
    item_order::stableSort(order, [newFirst](const Item& a, const Item& b) {
        if (a.createdAt != b.createdAt)
            return newFirst ? a.createdAt > b.createdAt : a.createdAt < b.createdAt;
        return a.id < b.id;
    });
    switch (by) {
    case Sort::manual:
        item_order::manual(order, newFirst);
        break;
    case Sort::due:
        item_order::byDue(order);
        break;
    case Sort::importance:
        item_order::byDue(order);
        importantFirst(order);
        break;
    }
    return order;
}

QList<Item> ItemOrder::sorted(const QList<Item>& items, Sort by, bool newFirst)
{
    return copies(order(items, by, newFirst));
}

void ItemOrder::importantFirst(Order& order)
{
    item_order::partition(order, [](const Item& item) { return item.isImportant(); });
}

QList<Item> ItemOrder::importantFirst(const QList<Item>& items)
{
    Order order = pointers(items);
    importantFirst(order);
    return copies(order);
}

void ItemOrder::favoritesFirst(Order& order, const QSet<QString>& spaces)
{
    if (!spaces.isEmpty())
        item_order::partition(order, [&](const Item& item) { return spaces.contains(item.spaceId); });
}

QList<Item> ItemOrder::favoritesFirst(const QList<Item>& items, const QSet<QString>& spaces)
{
    if (spaces.isEmpty())
        return items;
    Order order = pointers(items);
    favoritesFirst(order, spaces);
    return copies(order);
}
