/*
 * Converts another member's presence to and from JSON, with enum values carried as their wire
 * words.
 */
#include "api/records/MemberPresence.h"

#include "api/client/Json.h"

MemberPresence MemberPresence::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("MemberPresence"));
    // The mode is read as a required word and the mood as an optional one, which keeps a mood of
    // "none" distinct from no mood.
    return {r.string("userId"),
            r.optString("name"),
            r.optRecord<AvatarTraits>("avatar"),
            r.word("mode", fromRaw<PresenceMode>),
            r.optWord("mood", fromRaw<Mood>),
            r.optDate("until")};
}

QJsonValue MemberPresence::toJson() const
{
    return JsonWriter()
        .set("userId", userId)
        .set("name", name)
        .set("avatar", avatar)
        .set("mode", mode)
        .set("mood", mood)
        .set("until", until);
}
