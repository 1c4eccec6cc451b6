#pragma once

#include "api/records/PetTraits.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

// What the pet editor offers and what a tap on an option writes, over the
// pet look as it is stored (which may be invalid). Every write is a whole
// look passed through Pet::normalized, so the editor never stores a look
// the catalogue would change; the marks compare with the stored text as it
// is, so a look that is not valid shows no mark where it is not.
namespace PetEditorRules {

enum class Property { kind, build, coat, pattern, accessory };

inline constexpr Property properties[] = {Property::kind, Property::build, Property::coat, Property::pattern,
                                          Property::accessory};

// The options in display order. Builds are those of the stored kind, none
// for a kind the catalogue does not know.
QStringList options(const PetTraits& traits, Property property);
// The stored value of the property.
QString value(const PetTraits& traits, Property property);
bool isSelected(const PetTraits& traits, Property property, const QString& option);
// The look after a tap on the option: a kind restarts at its first build
// (also the kind already chosen) and keeps the rest; any other option
// changes its property, repairing the others.
PetTraits chosen(const PetTraits& traits, Property property, const QString& option);
// The current pet with only the build changed, for that build's picture.
PetTraits buildPicture(const PetTraits& traits, const QString& build);

// The caption's catalogue key ("pet.kind"…), and an option's label key
// ("pet.kinds.cat"…); builds and coats have no label.
QString captionKey(Property property);
QString labelKey(Property property, const QString& option);

}  // namespace PetEditorRules
