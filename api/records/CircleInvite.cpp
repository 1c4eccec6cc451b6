/*
 * Converts a circle invitation to and from JSON. The role must be one of the CircleRole words.
 */
#include "api/records/CircleInvite.h"

#include "api/client/Json.h"

CircleInvite CircleInvite::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("CircleInvite"));
    // Filled by position: id and circleId are both text, so swapping them would still compile.
    return {r.string("id"),           r.string("circleId"),   r.word("role", fromRaw<CircleRole>),
            r.date("expiresAt"),      r.optString("spaceId"), r.optList<QString>("openSpaceIds")};
}

QJsonValue CircleInvite::toJson() const
{
    return JsonWriter()
        .set("id", id)
        .set("circleId", circleId)
        .set("role", role)
        .set("expiresAt", expiresAt)
        .set("spaceId", spaceId)
        .set("openSpaceIds", openSpaceIds);
}
