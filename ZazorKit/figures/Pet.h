#pragma once

#include "api/records/PetTraits.h"

#include <QtCore/QHash>
#include <QtCore/QStringList>

#include <optional>

// The allowed looks of a pet, in the order of the pet editor's pickers, and
// the one place that turns any pet look (missing, outdated or hand-edited)
// into a valid one. Ids compare exactly, letter case included.
namespace Pet {

const QStringList& kinds();
// Kind to its builds; the first build is the kind's default.
const QHash<QString, QStringList>& builds();
const QStringList& coats();
const QStringList& patterns();
const QStringList& accessories();
// A grey-brown cat of the plain build, without pattern or accessory.
const PetTraits& standard();

// Each field checked on its own: an unknown kind becomes "cat", a build that
// is not one of the kind's becomes the kind's first, and an unknown coat,
// pattern or accessory the standard one. Always version 1; no look at all
// gives the standard pet.
PetTraits normalized(const std::optional<PetTraits>& pet);

// A pet of another kind at that kind's first build, keeping the coat,
// pattern and accessory of `keeping` (the standard pet's when none).
PetTraits ofKind(const QString& kind, const std::optional<PetTraits>& keeping);

}  // namespace Pet
