#include "store/DecodedItems.h"

#include "store/StorePayload.h"

Item DecodedItems::take(const QString& id, const QByteArray& payload)
{
    {
        std::lock_guard lock(mutex_);
        if (const auto found = items_.constFind(id); found != items_.cend())
            return *found;
    }
    Item item = StorePayload::decodeItem(payload);
    std::lock_guard lock(mutex_);
    items_.insert(id, item);
    return item;
}

void DecodedItems::forget(const ItemChanges& changes)
{
    std::lock_guard lock(mutex_);
    for (const ItemChange& change : changes)
        items_.remove(change.id);
}
