/*
 * Converts a checklist step to and from JSON.
 */
#include "api/records/ItemStep.h"

#include "api/client/Json.h"

ItemStep ItemStep::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("ItemStep"));
    // `done` and `completedAt` are read separately; neither is derived from the other, so they may
    // disagree.
    return {r.string("id"), r.string("title"), r.boolean("done"), r.optDate("completedAt"), r.optString("takenBy")};
}

QJsonValue ItemStep::toJson() const
{
    return JsonWriter()
        .set("id", id)
        .set("title", title)
        .set("done", done)
        .set("completedAt", completedAt)
        .set("takenBy", takenBy);
}
