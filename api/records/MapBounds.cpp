/*
 * Converts a rectangle of map cells to and from JSON and hashes it.
 */
#include "api/records/MapBounds.h"

#include "api/client/Json.h"
#include "api/records/HashFeed.h"

MapBounds MapBounds::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("MapBounds"));
    // Four numbers of one type are matched by position, so a swapped pair would compile and give
    // another rectangle.
    return {r.integer("minColumn"), r.integer("minRow"), r.integer("maxColumn"), r.integer("maxRow")};
}

QJsonValue MapBounds::toJson() const
{
    return JsonWriter()
        .set("minColumn", minColumn)
        .set("minRow", minRow)
        .set("maxColumn", maxColumn)
        .set("maxRow", maxRow);
}

size_t qHash(const MapBounds& bounds, size_t seed)
{
    // Covers each field equality compares, so equal bounds hash alike under one seed.
    return HashFeed(seed).add(bounds.minColumn).add(bounds.minRow).add(bounds.maxColumn).add(bounds.maxRow).value();
}
