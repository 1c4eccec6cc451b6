#pragma once

#include "api/records/Item.h"
#include "store/ItemChange.h"

#include <QtCore/QByteArray>
#include <QtCore/QCache>
#include <QtCore/QString>

#include <mutex>
#include <optional>

// The items a store decoded last from its rows, by id: reads and observers
// that take the same rows soon after one another (the lists of a start, the
// reminder plan, the widget snapshot, the rows a change names) decode each
// row once, and every copy handed out shares its texts and lists with the
// one kept here. Only the latest `capacity` are kept, so that the copies
// here add a bounded amount to a large store rather than a copy of every
// item: the lists that hold all items are their observers'. A row a commit
// changed is dropped (the store's change log names every one), so a kept
// item is always its row's current payload.
class DecodedItems {
public:
    static constexpr qsizetype capacity = 1024;

    DecodedItems() : items_(capacity) {}
    // The kept item of `id`, else `payload` decoded (and kept). Throws
    // JsonDecodingError for a payload that does not decode.
    Item take(const QString& id, const QByteArray& payload);
    // The kept item of `id`, if any.
    std::optional<Item> find(const QString& id);
    void forget(const ItemChanges& changes);

private:
    std::mutex mutex_;
    QCache<QString, Item> items_;
};
