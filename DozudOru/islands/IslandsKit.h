#pragma once

#include "api/records/Space.h"

#include <QtGui/QColor>

#include <optional>

// Small helpers of the islands screens.
namespace IslandsKit {

// A stand-by space to draw an island where no stored one is at hand: owned
// by the user "sample", no name, no look. Absent when `id` or `kind` would
// break the JSON it is decoded from (quotes, backslashes, control
// characters).
std::optional<Space> sampleSpace(const QString& id, const QString& kind);

// The accent colour of an island, from the theme of its island look; the
// primary colour when there is no space.
QColor islandTint(const std::optional<Space>& space);

} // namespace IslandsKit
