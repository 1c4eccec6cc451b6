#include "ZazorKit/tasks/ItemOrder.h"

#include <algorithm>
#include <vector>

namespace item_order {

// The items that pass the test in their order, then the others in theirs.
template <typename Test> void partition(ItemOrder::Order& order, Test test)
{
    std::stable_partition(order.begin(), order.end(), [&](const Item* item) { return test(*item); });
}

// A date read once per item as a key that compares as the date does: an
// unset (invalid) date before every other. A long list compares each item
// many times, and a date compared through its zone costs far more.
struct Instant {
    bool valid = false;
    qint64 ms = 0;

    explicit Instant(const QDateTime& at) : valid(at.isValid()), ms(valid ? at.toMSecsSinceEpoch() : 0) {}
    auto operator<=>(const Instant&) const = default;
};

struct Keyed {
    Instant created;
    // Items without a due time come after the others.
    bool undated;
    Instant due;
    // Where the id stands among the list's ids, when the list comes ordered
    // by them (the store's lists come by descending id); else 0 for all.
    qsizetype idRank;
    const Item* item;
};

// Whether each id is below the one before it.
bool descendingIds(const QList<Item>& items)
{
    for (qsizetype at = 1; at < items.size(); ++at) {
        if (!(items.at(at).id < items.at(at - 1).id))
            return false;
    }
    return true;
}

std::vector<Keyed> keyed(const QList<Item>& items)
{
    // Many items share a creation and a due time: their ids decide, and a
    // rank read from the list's own order compares faster than the texts.
    const bool ranked = descendingIds(items);
    std::vector<Keyed> rows;
    rows.reserve(std::size_t(items.size()));
    qsizetype rank = items.size();
    for (const Item& item : items)
        rows.push_back({Instant(item.createdAt), !item.dueAt, Instant(item.dueAt.value_or(QDateTime())),
                        ranked ? rank-- : 0, &item});
    return rows;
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
    using item_order::Keyed;
    std::vector<Keyed> rows = item_order::keyed(items);
    // Creation order (ids break ties), then by due time where the sort asks:
    // one sort by both keys, as a second stable sort by due time would give.
    const auto byCreation = [newFirst](const Keyed& a, const Keyed& b) {
        if (a.created != b.created)
            return newFirst ? b.created < a.created : a.created < b.created;
        if (a.idRank != b.idRank)
            return a.idRank < b.idRank;
        return a.item->id < b.item->id;
    };
    if (by == Sort::manual) {
        std::stable_sort(rows.begin(), rows.end(), byCreation);
    } else {
        std::stable_sort(rows.begin(), rows.end(), [&](const Keyed& a, const Keyed& b) {
            if (a.undated != b.undated)
                return b.undated;
            if (!a.undated && a.due != b.due)
                return a.due < b.due;
            return byCreation(a, b);
        });
    }
    Order order;
    order.reserve(rows.size());
    for (const Keyed& row : rows)
        order.push_back(row.item);
    if (by == Sort::manual)
        item_order::manual(order, newFirst);
    else if (by == Sort::importance)
        importantFirst(order);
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
