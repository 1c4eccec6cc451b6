#include "store/DecodedItems.h"

#include "store/StorePayload.h"

Item DecodedItems::take(const QString& id, const QByteArray& payload)
{
    {
        std::lock_guard lock(mutex_);
        if (const Item* found = items_.object(id))
            return *found;
    }
    Item item = StorePayload::decodeItem(payload);
    std::lock_guard lock(mutex_);
    items_.insert(id, new Item(item));
    return item;
}

std::optional<Item> DecodedItems::find(const QString& id)
{
    std::lock_guard lock(mutex_);
    const Item* found = items_.object(id);
    return found ? std::optional<Item>(*found) : std::nullopt;
}

void DecodedItems::forget(const ItemChanges& changes)
{
    std::lock_guard lock(mutex_);
    for (const ItemChange& change : changes)
        items_.remove(change.id);
}
