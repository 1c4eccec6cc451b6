/*
 * Converts a drawn pet to and from JSON and hashes it.
 */
#include "api/records/PetTraits.h"

#include "api/client/Json.h"
#include "api/records/HashFeed.h"

PetTraits PetTraits::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("PetTraits"));
    // Five strings in a row are matched by position, so exchanging two, say coat and pattern,
    // would compile and change the drawing.
    return {r.integer("v"), r.string("kind"),    r.string("build"),
            r.string("coat"), r.string("pattern"), r.string("accessory")};
}

QJsonValue PetTraits::toJson() const
{
    return JsonWriter()
        .set("v", v)
        .set("kind", kind)
        .set("build", build)
        .set("coat", coat)
        .set("pattern", pattern)
        .set("accessory", accessory);
}

size_t qHash(const PetTraits& pet, size_t seed)
{
    // A field added to the struct changes equality by itself, but enters the hash only if it is
    // added here.
    return HashFeed(seed)
        .add(pet.v)
        .add(pet.kind)
        .add(pet.build)
        .add(pet.coat)
        .add(pet.pattern)
        .add(pet.accessory)
        .value();
}
