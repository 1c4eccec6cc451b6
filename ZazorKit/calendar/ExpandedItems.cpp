#include "ZazorKit/calendar/ExpandedItems.h"

#include <QtCore/QSet>

#include <utility>

QList<CalendarEntry> ExpandedItems::entries(const QList<Item>& items, const QDateTime& from, const QDateTime& to,
                                            const QDateTime& now, const CalendarExpand::Scope& scope,
                                            const QTimeZone& zone)
{
    const Window window{from, to, scope, zone};
    if (window_ != window) {
        items_.clear();
        descending_ = true;
        places_.clear();
        all_.clear();
        spans_.clear();
        window_ = window;
    }
    // A list in descending id order (as the store gives it) holds each id
    // once and is matched with the last one by a walk of both side by
    // side; any other is matched through a table of its ids.
    const bool descending = ExpandedItems::descending(items);
    QHash<QString, qsizetype> places;
    if (!descending)
        places.reserve(items.size());
    // At each place, the span of the last call's entries that still holds,
    // or none for an item to expand again.
    std::vector<std::optional<Span>> kept(size_t(items.size()));
    // The places of the ids met first, in order.
    std::vector<qsizetype> firsts;
    firsts.reserve(size_t(items.size()));
    std::vector<const Item*> changed;
    qsizetype walked = 0;
    for (qsizetype at = 0; at < items.size(); ++at) {
        const Item& item = items.at(at);
        if (!descending) {
            const qsizetype known = places.size();
            qsizetype& place = places[item.id];
            // An id met twice stands for its first item.
            if (places.size() == known)
                continue;
            place = at;
        }
        firsts.push_back(at);
        qsizetype before = -1;
        if (descending_) {
            while (walked < items_.size() && items_.at(walked).id > item.id)
                ++walked;
            if (walked < items_.size() && items_.at(walked).id == item.id)
                before = walked;
        } else if (const auto found = places_.constFind(item.id); found != places_.cend()) {
            before = *found;
        }
        if (before >= 0 && !item.recurrence && items_.at(before) == item)
            kept[size_t(at)] = spans_[size_t(before)];
        else
            changed.push_back(&item);
    }
    // One expansion of them all gives each item's entries together and in
    // the items' order; the kept ones are copied in between.
    const QList<CalendarEntry> fresh = CalendarExpand::entries(changed, from, to, now, scope, zone);
    const bool allFresh = changed.size() == firsts.size();
    QList<CalendarEntry> all;
    if (allFresh)
        all = fresh;
    else
        all.reserve(fresh.size() + all_.size());
    std::vector<Span> spans(size_t(items.size()));
    qsizetype next = 0;
    for (const qsizetype at : firsts) {
        Span& span = spans[size_t(at)];
        if (const std::optional<Span>& old = kept[size_t(at)]) {
            span = {all.size(), old->count};
            for (qsizetype k = 0; k < old->count; ++k)
                all.append(all_.at(old->first + k));
            continue;
        }
        const qsizetype first = next;
        while (next < fresh.size() && fresh.at(next).itemId == items.at(at).id)
            ++next;
        span = {allFresh ? first : all.size(), next - first};
        if (!allFresh) {
            for (qsizetype k = first; k < next; ++k)
                all.append(fresh.at(k));
        }
    }
    items_ = items;
    descending_ = descending;
    places_ = std::move(places);
    spans_ = std::move(spans);
    all_ = all;
    return all;
}

QList<Item> ExpandedItems::items() const
{
    return descending_ || places_.size() == items_.size() ? items_ : firstOfEachId(items_);
}

bool ExpandedItems::descending(const QList<Item>& items)
{
    for (qsizetype at = 1; at < items.size(); ++at) {
        if (!(items.at(at - 1).id > items.at(at).id))
            return false;
    }
    return true;
}

QList<Item> ExpandedItems::firstOfEachId(const QList<Item>& items)
{
    QSet<QString> seen;
    QList<Item> once;
    once.reserve(items.size());
    for (const Item& item : items) {
        if (!seen.contains(item.id)) {
            seen.insert(item.id);
            once.append(item);
        }
    }
    return once;
}
