#pragma once

#include "api/records/AvatarTraits.h"

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtCore/QStringView>
#include <QtGui/QColor>

// What a drawn avatar may be made of: the palettes and options the avatar
// editor offers, twelve presets (four per style), a random avatar, and the
// one rule that makes any avatar consistent. Everyone who shows or saves an
// avatar passes it through normalized().
namespace Avatar {

const QStringList& skinColors();
const QStringList& furColors();
const QStringList& hairColors();
const QStringList& topColors();
const QList<AvatarHair>& hairParts();
const QList<AvatarAnimal>& animalParts();
const QList<AvatarAccessory>& accessories();
const QList<AvatarOutfit>& outfits();

// Fur colours for animals, skin colours for people and beans.
const QStringList& skinPalette(AvatarStyle style);

const QList<AvatarTraits>& presets();
// The presets of one style, in order (always four).
QList<AvatarTraits> presets(AvatarStyle style);
// An adult human with a bun and an apron: the first preset.
const AvatarTraits& standard();

// A random avatar of the style, already normalised.
AvatarTraits random(AvatarStyle style);

// Version 1; a skin outside the style's palette (compared as exact text)
// becomes the palette's first colour; an animal loses hair and hair colour
// and is a fox when it names no animal; people and beans lose the animal and
// get short hair and the darkest hair colour when they have none. Accessory,
// top and outfit stay as they are.
AvatarTraits normalized(const AvatarTraits& avatar);

}  // namespace Avatar

// A colour from colour text, by the figures' rule (HexColor): every avatar
// colour and the pet drawings' colours are read this way.
QColor avatarHex(QStringView text);
