#include "ZazorKit/tasks/ItemOrder.h"

#include "ZazorKit/tasks/ManualOrder.h"

namespace item_order {

// The items that pass the test in input order, then the others in input order.
template <typename Test>
QList<Item> partitioned(const QList<Item>& items, Test test)
{
    QList<Item> result = items;
    std::stable_partition(result.begin(), result.end(), test);
    return result;
}

QList<Item> byDue(const QList<Item>& items)
{
    QList<Item> result = items;
    std::stable_sort(result.begin(), result.end(), [](const Item& a, const Item& b) {
        if (!a.dueAt || !b.dueAt)
            return a.dueAt.has_value() && !b.dueAt.has_value();
        return *a.dueAt < *b.dueAt;
    });
    return result;
}

} // namespace item_order

QList<Item> ItemOrder::sorted(const QList<Item>& items, Sort by, bool newFirst)
{
    QList<Item> base = items;
    std::stable_sort(base.begin(), base.end(), [newFirst](const Item& a, const Item& b) {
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
