#include "store/StorePayload.h"

#include "api/client/Json.h"

// Dates stay in the records' ISO-8601 text, the form the service sends: the
// file is read by this program alone, and a second coding of every record
// (seconds since 2001) would add a migration of each stored row and gain
// nothing a user sees.
QByteArray StorePayload::encode(const Item& item)
{
    return JsonWriter::serialize(item.toJson());
}

QByteArray StorePayload::encode(const Space& space)
{
    return JsonWriter::serialize(space.toJson());
}

Item StorePayload::decodeItem(const QByteArray& payload)
{
    return JsonReader::decode<Item>(payload);
}

Space StorePayload::decodeSpace(const QByteArray& payload)
{
    return JsonReader::decode<Space>(payload);
}

std::optional<Item> StorePayload::tryDecodeItem(const QByteArray& payload)
{
    try {
        return decodeItem(payload);
    } catch (const JsonDecodingError&) {
        return std::nullopt;
    }
}

std::optional<Space> StorePayload::tryDecodeSpace(const QByteArray& payload)
{
    try {
        return decodeSpace(payload);
    } catch (const JsonDecodingError&) {
        return std::nullopt;
    }
}
