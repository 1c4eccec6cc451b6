#pragma once

#include "api/records/Space.h"

#include <QtCore/QString>

#include <optional>

// What a space shows as its icon and its name.
namespace SpaceDisplay {

// The stored icon, untouched, when it is a valid one-character icon.
std::optional<QString> displayIcon(const Space& space);
// A user's space named with the personal space's default name of any
// interface language reads in the current one; circle spaces keep theirs.
QString displayName(const Space& space);

} // namespace SpaceDisplay
