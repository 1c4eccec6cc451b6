/*
 * Converts an attached file's description to and from JSON; the file's content is not part of it.
 */
#include "api/records/Attachment.h"

#include "api/client/Json.h"

Attachment Attachment::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("Attachment"));
    // Width, height and `originalUntil` are optional, since not every file is a picture. Width
    // must precede height: both are optional integers, and a swap would turn 800 by 600 into 600
    // by 800.
    return {r.string("id"),
            r.string("name"),
            r.string("mime"),
            r.string("kind"),
            r.integer("size"),
            r.optInteger("width"),
            r.optInteger("height"),
            r.optDate("originalUntil"),
            r.string("addedBy"),
            r.date("addedAt")};
}

QJsonValue Attachment::toJson() const
{
    return JsonWriter()
        .set("id", id)
        .set("name", name)
        .set("mime", mime)
        .set("kind", kind)
        .set("size", size)
        .set("width", width)
        .set("height", height)
        .set("originalUntil", originalUntil)
        .set("addedBy", addedBy)
        .set("addedAt", addedAt);
}
