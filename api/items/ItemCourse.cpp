/*
 * Reads and writes an item's course under the same six keys.
 */
#include "api/items/ItemCourse.h"

#include "api/client/Json.h"

ItemCourse ItemCourse::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("ItemCourse"));
    // Filled by position: index, position and total share one type, so their order must follow the
    // fields. Only nextStart may be absent.
    return {r.integer("index"), r.integer("position"), r.integer("total"),
            r.date("start"),    r.date("last"),        r.optDate("nextStart")};
}

QJsonValue ItemCourse::toJson() const
{
    return JsonWriter()
        .set("index", index)
        .set("position", position)
        .set("total", total)
        .set("start", start)
        .set("last", last)
        .set("nextStart", nextStart);
}
