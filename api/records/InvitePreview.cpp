/*
 * Converts an invitation preview between JSON and its record, copying the values without judging
 * the invitation.
 */
#include "api/records/InvitePreview.h"

#include "api/client/Json.h"

InvitePreview InvitePreview::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("InvitePreview"));
    // Positional, in the header's order. `valid` is taken as sent, not derived from `expiresAt`,
    // and `personName` and `personKind` are read separately, so code using one should not assume
    // the other is present.
    return {r.string("circleName"),
            r.string("circleKind"),
            r.word("role", fromRaw<CircleRole>),
            r.string("invitedByName"),
            r.optString("personName"),
            r.optWord("personKind", fromRaw<PersonKind>),
            r.date("expiresAt"),
            r.boolean("valid"),
            r.optString("spaceId"),
            r.optString("spaceName")};
}

QJsonValue InvitePreview::toJson() const
{
    return JsonWriter()
        .set("circleName", circleName)
        .set("circleKind", circleKind)
        .set("role", role)
        .set("invitedByName", invitedByName)
        .set("personName", personName)
        .set("personKind", personKind)
        .set("expiresAt", expiresAt)
        .set("valid", valid)
        .set("spaceId", spaceId)
        .set("spaceName", spaceName);
}
