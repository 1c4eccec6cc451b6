/*
 * Reads and writes the marks answer; the course is read as optional, the marks and both counts are
 * not.
 */
#include "api/items/ItemMarks.h"

#include "api/client/Json.h"

ItemMarks ItemMarks::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("ItemMarks"));
    return {r.list<ItemMark>("marks"), r.optRecord<ItemCourse>("course"), r.integer("done"), r.integer("skipped")};
}

QJsonValue ItemMarks::toJson() const
{
    return JsonWriter().set("marks", marks).set("course", course).set("done", done).set("skipped", skipped);
}
