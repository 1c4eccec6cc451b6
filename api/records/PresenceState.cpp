/*
 * Converts the user's own presence to and from JSON.
 */
#include "api/records/PresenceState.h"

#include "api/client/Json.h"

PresenceState PresenceState::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("PresenceState"));
    // The end time is read as optional while the update time is required, so an open-ended
    // presence still carries its time of change.
    return {r.word("mode", fromRaw<PresenceMode>), r.optWord("mood", fromRaw<Mood>), r.optDate("until"),
            r.list<QString>("spaceIds"), r.date("updatedAt")};
}

QJsonValue PresenceState::toJson() const
{
    return JsonWriter()
        .set("mode", mode)
        .set("mood", mood)
        .set("until", until)
        .set("spaceIds", spaceIds)
        .set("updatedAt", updatedAt);
}
