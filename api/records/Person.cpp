/*
 * Converts a household member to and from JSON, nesting the avatar and pet as records of their own
 * and carrying the enums as wire words.
 */
#include "api/records/Person.h"

#include "api/client/Json.h"

Person Person::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("Person"));
    // The twelve values follow the declaration order of the fields. Several neighbours are
    // strings, such as birthday and notes, so a new field must go at the same place here as in the
    // struct.
    return {r.string("id"),
            r.string("circleId"),
            r.word("kind", fromRaw<PersonKind>),
            r.string("name"),
            r.optString("birthday"),
            r.optString("notes"),
            r.optString("linkedUserId"),
            r.optRecord<AvatarTraits>("avatar"),
            r.optRecord<PetTraits>("pet"),
            r.optWord("mood", fromRaw<Mood>),
            r.optWord("mode", fromRaw<PresenceMode>),
            r.optDate("modeUntil")};
}

QJsonValue Person::toJson() const
{
    return JsonWriter()
        .set("id", id)
        .set("circleId", circleId)
        .set("kind", kind)
        .set("name", name)
        .set("birthday", birthday)
        .set("notes", notes)
        .set("linkedUserId", linkedUserId)
        .set("avatar", avatar)
        .set("pet", pet)
        .set("mood", mood)
        .set("mode", mode)
        .set("modeUntil", modeUntil);
}
