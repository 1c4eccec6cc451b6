/*
 * Converts one member of a circle to and from JSON, whether joined or still invited.
 */
#include "api/records/FamilyCircleMember.h"

#include "api/client/Json.h"

FamilyCircleMember FamilyCircleMember::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("FamilyCircleMember"));
    // The role is limited to the CircleRole words, while the status stays free text that isActive
    // compares with "active".
    return {r.string("userId"),
            r.word("role", fromRaw<CircleRole>),
            r.optString("alias"),
            r.optString("name"),
            r.optRecord<AvatarTraits>("avatar"),
            r.string("status"),
            r.optBoolean("sharesBusy")};
}

QJsonValue FamilyCircleMember::toJson() const
{
    return JsonWriter()
        .set("userId", userId)
        .set("role", role)
        .set("alias", alias)
        .set("name", name)
        .set("avatar", avatar)
        .set("status", status)
        .set("sharesBusy", sharesBusy);
}
