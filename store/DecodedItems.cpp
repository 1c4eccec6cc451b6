/*
 * Looks an item up by id in two maps under one mutex and decodes its payload only when neither
 * holds it, with the lock released meanwhile. The bounded cache drops items as it fills, while the
 * burst's map grows until endBurst() empties it. forget() removes changed ids from both and raises
 * a counter, which tells a reader of an older snapshot not to keep its item.
 */
#include "store/DecodedItems.h"

#include "store/StorePayload.h"

#include <algorithm>
#include <atomic>

namespace decoded_items {

std::atomic<bool> bursts{false};

}  // namespace decoded_items

DecodedItems::DecodedItems() : items_(capacity), releaseHook_([this] { dropLatest(); }) {}

void DecodedItems::setBursts(bool on)
{
    decoded_items::bursts = on;
}

bool DecodedItems::bursts()
{
    return decoded_items::bursts;
}

Item DecodedItems::take(const QString& id, const QByteArray& payload)
{
    return take(id, payload, std::nullopt);
}

Item DecodedItems::takeRead(const QString& id, const QByteArray& payload, quint64 readAfter)
{
    return take(id, payload, readAfter);
}

quint64 DecodedItems::generation()
{
    std::lock_guard lock(mutex_);
    return forgets_;
}

Item DecodedItems::take(const QString& id, const QByteArray& payload, std::optional<quint64> readAfter)
{
    {
        std::lock_guard lock(mutex_);
        if (const Item* found = items_.object(id))
            return *found;
        if (const auto found = burst_.constFind(id); found != burst_.cend())
            return *found;
    }
    Item item = StorePayload::decodeItem(payload);
    {
        std::lock_guard lock(mutex_);
        // With readAfter at 4 and forgets_ at 5, a commit's changes came in between: the caller
        // gets the item, but it is not kept.
        if (readAfter && *readAfter != forgets_)
            return item;
        items_.insert(id, new Item(item));
        // Items in the map mean a burst is under way, so the hook is not asked again.
        if (!burst_.isEmpty()) {
            burst_.insert(id, item);
            return item;
        }
    }
    if (bursts() && burstStarts_ && burstStarts_()) {
        std::lock_guard lock(mutex_);
        // Checked again, since the lock was free while the hook ran and forget() may have come in.
        if (!readAfter || *readAfter == forgets_)
            burst_.insert(id, item);
    }
    return item;
}

std::optional<Item> DecodedItems::find(const QString& id)
{
    std::lock_guard lock(mutex_);
    if (const Item* found = items_.object(id))
        return *found;
    const auto found = burst_.constFind(id);
    return found != burst_.cend() ? std::optional<Item>(*found) : std::nullopt;
}

void DecodedItems::forget(const ItemChanges& changes)
{
    std::lock_guard lock(mutex_);
    ++forgets_;
    for (const ItemChange& change : changes) {
        items_.remove(change.id);
        burst_.remove(change.id);
    }
}

void DecodedItems::hold()
{
    std::lock_guard lock(mutex_);
    ++holds_;
}

void DecodedItems::release()
{
    std::lock_guard lock(mutex_);
    // Stays at 0 for a release() without a hold(), so that the next hold() still counts.
    holds_ = std::max(0, holds_ - 1);
}

void DecodedItems::endBurst()
{
    QHash<QString, Item> ended;
    {
        std::lock_guard lock(mutex_);
        if (holds_ > 0)
            return;
        ended.swap(burst_);
    }

    // The items are freed outside the lock.
}

void DecodedItems::dropLatest()
{
    std::lock_guard lock(mutex_);
    items_.clear();
}
