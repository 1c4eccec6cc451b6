/*
 * Writes an item update as JSON.
 */
#include "api/records/ItemPatch.h"

#include "api/client/Json.h"

QJsonValue ItemPatch::toJson() const
{
    JsonWriter writer;
    writer.set("title", title);
    // Patch fields write themselves, because they must tell "leave alone" from "clear", which a
    // plain optional cannot.
    notes.writeTo(writer, "notes");
    dueAt.writeTo(writer, "dueAt");
    remindAt.writeTo(writer, "remindAt");
    recurrence.writeTo(writer, "recurrence");
    writer.set("important", important).set("steps", steps).set("spaceId", spaceId).set("version", version);
    return writer;
}
