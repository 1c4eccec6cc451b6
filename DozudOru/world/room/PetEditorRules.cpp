/*
 * Answers what the pet editor needs to know about each property: the options on offer, the one the
 * traits hold, and the traits that come of choosing another. The functions keep no state and leave
 * the traits they are given unchanged, returning new ones. Captions and labels come back as keys,
 * not as finished texts.
 */
#include "DozudOru/world/room/PetEditorRules.h"

#include "ZazorKit/figures/Pet.h"

namespace PetEditorRules {

QStringList options(const PetTraits& traits, Property property)
{
    switch (property) {
    case Property::kind:
        return Pet::kinds();
    case Property::build:
        // Builds depend on the kind, so this list has to be asked for again once the kind changes;
        // a kind with no entry gives an empty list.
        return Pet::builds().value(traits.kind);
    case Property::coat:
        return Pet::coats();
    case Property::pattern:
        return Pet::patterns();
    case Property::accessory:
        return Pet::accessories();
    }
    return {};
}

QString value(const PetTraits& traits, Property property)
{
    switch (property) {
    case Property::kind:
        return traits.kind;
    case Property::build:
        return traits.build;
    case Property::coat:
        return traits.coat;
    case Property::pattern:
        return traits.pattern;
    case Property::accessory:
        return traits.accessory;
    }
    return {};
}

bool isSelected(const PetTraits& traits, Property property, const QString& option)
{
    return value(traits, property) == option;
}

// A new kind is handed to Pet::ofKind with the old traits, because the builds differ from kind to
// kind. Any other property is replaced on a copy, which then goes through Pet::normalized, so the
// result can differ from the input in more than the field chosen.
PetTraits chosen(const PetTraits& traits, Property property, const QString& option)
{
    PetTraits changed = traits;
    switch (property) {
    case Property::kind:
        return Pet::ofKind(option, traits);
    case Property::build:
        changed.build = option;
        break;
    case Property::coat:
        changed.coat = option;
        break;
    case Property::pattern:
        changed.pattern = option;
        break;
    case Property::accessory:
        changed.accessory = option;
        break;
    }
    return Pet::normalized(changed);
}

// Keeps the current kind, coat, pattern and accessory, so that pictures of several builds differ
// in the build alone. The result skips Pet::normalized and holds the build just as given.
PetTraits buildPicture(const PetTraits& traits, const QString& build)
{
    PetTraits picture = traits;
    picture.v = 1;
    picture.build = build;
    return picture;
}

QString captionKey(Property property)
{
    switch (property) {
    case Property::kind:
        return QStringLiteral("pet.kind");
    case Property::build:
        return QStringLiteral("pet.build");
    case Property::coat:
        return QStringLiteral("pet.coat");
    case Property::pattern:
        return QStringLiteral("pet.pattern");
    case Property::accessory:
        return QStringLiteral("pet.accessory");
    }
    return {};
}

// The option is appended as it is: a kind "cat" would give "pet.kinds.cat". Builds and coats have
// no label key and give an empty string, which callers must allow for.
QString labelKey(Property property, const QString& option)
{
    switch (property) {
    case Property::kind:
        return QStringLiteral("pet.kinds.") + option;
    case Property::pattern:
        return QStringLiteral("pet.patterns.") + option;
    case Property::accessory:
        return QStringLiteral("pet.accessories.") + option;
    case Property::build:
    case Property::coat:
        break;
    }
    return {};
}

}  // namespace PetEditorRules
