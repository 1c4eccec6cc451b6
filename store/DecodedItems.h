#pragma once

#include "api/records/Item.h"
#include "store/ItemChange.h"

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QString>

#include <mutex>

// The items a store has decoded from its rows, by id: each row is decoded
// once however many reads and observers take it, and every copy handed out
// shares its texts and lists with the one kept here. A row a commit changed
// is dropped (the store's change log names every one), so a kept item is
// always its row's current payload.
class DecodedItems {
public:
    // The kept item of `id`, else `payload` decoded (and kept). Throws
    // JsonDecodingError for a payload that does not decode.
    Item take(const QString& id, const QByteArray& payload);
    void forget(const ItemChanges& changes);

private:
    std::mutex mutex_;
    QHash<QString, Item> items_;
};
