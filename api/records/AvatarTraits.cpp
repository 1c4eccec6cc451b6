/*
 * Reads and writes an avatar figure as one flat JSON object. Style, age and accessory are read as
 * required words, hair and animal as optional ones, while the outfit goes through its own lenient
 * helper.
 */
#include "api/records/AvatarTraits.h"

#include "api/client/Json.h"

namespace avatar_traits {

// Older and newer clients write outfits this one may not know; an avatar
// stays readable and simply shows no outfit.
std::optional<AvatarOutfit> lenientOutfit(const JsonReader& r)
{
    const QJsonValue outfit = r.json().value(QLatin1String("outfit"));
    // The type is tested first, so a number, null or missing outfit ends as none, just as an
    // unknown word does.
    return outfit.isString() ? fromRaw<AvatarOutfit>(outfit.toString()) : std::nullopt;
}

}  // namespace avatar_traits

AvatarTraits AvatarTraits::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("AvatarTraits"));
    // The values fill the fields by position, so their order must follow the declarations in the
    // struct.
    return {r.integer("v"),
            r.word("style", fromRaw<AvatarStyle>),
            r.word("age", fromRaw<AvatarAge>),
            r.optWord("hair", fromRaw<AvatarHair>),
            r.optWord("animal", fromRaw<AvatarAnimal>),
            r.word("accessory", fromRaw<AvatarAccessory>),
            r.string("skin"),
            r.optString("hairColor"),
            r.string("top"),
            avatar_traits::lenientOutfit(r)};
}

QJsonValue AvatarTraits::toJson() const
{
    return JsonWriter()
        .set("v", v)
        .set("style", style)
        .set("age", age)
        .set("hair", hair)
        .set("animal", animal)
        .set("accessory", accessory)
        .set("skin", skin)
        .set("hairColor", hairColor)
        .set("top", top)
        .set("outfit", outfit);
}
