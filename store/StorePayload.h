#pragma once

#include "api/records/Item.h"
#include "api/records/Space.h"

#include <QtCore/QByteArray>

// The one JSON coding of the item and space payloads the store keeps: the
// records' own JSON form, compact. Decoding throws JsonDecodingError.
class StorePayload {
public:
    static QByteArray encode(const Item& item);
    static QByteArray encode(const Space& space);
    static Item decodeItem(const QByteArray& payload);
    static Space decodeSpace(const QByteArray& payload);
    // None for a payload that does not decode.
    static std::optional<Item> tryDecodeItem(const QByteArray& payload);
    static std::optional<Space> tryDecodeSpace(const QByteArray& payload);
};
