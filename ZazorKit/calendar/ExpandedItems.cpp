#include "ZazorKit/calendar/ExpandedItems.h"

#include <utility>

QList<CalendarEntry> ExpandedItems::entries(const QList<Item>& items, const QDateTime& from, const QDateTime& to,
                                            const QDateTime& now, const CalendarExpand::Scope& scope,
                                            const QTimeZone& zone)
{
    const Window window{from, to, scope, zone};
    if (window_ != window) {
        kept_.clear();
        window_ = window;
    }
    // Each kept item is marked with the call that last met it; those no
    // call met since are let go at its end.
    ++call_;
    qsizetype met = 0;
    QList<CalendarEntry> all;
    all.reserve(items.size());
    QStringList order;
    order.reserve(items.size());
    for (const Item& item : items) {
        Kept& own = kept_[item.id];
        // An id met twice stands for its first item.
        if (own.call == call_)
            continue;
        ++met;
        order.append(item.id);
        own.call = call_;
        if (item.recurrence || own.item.id.isEmpty() || !(own.item == item)) {
            own.item = item;
            own.entries = CalendarExpand::entries({item}, from, to, now, scope, zone);
        }
        all.append(own.entries);
    }
    if (kept_.size() > met)
        kept_.removeIf([this](const auto& kept) { return kept.value().call != call_; });
    order_ = std::move(order);
    return all;
}

QList<Item> ExpandedItems::items() const
{
    QList<Item> items;
    items.reserve(order_.size());
    for (const QString& id : order_)
        items.append(kept_.value(id).item);
    return items;
}
