#pragma once

#include "api/records/WireWords.h"

#include <QtCore/QString>

// The two ways the spaces screens show their islands. The chosen mode is
// kept as its raw value; a stored text that is neither word is no mode.
enum class SpaceViewMode { list, world };

constexpr std::array<std::pair<SpaceViewMode, const char*>, 2> wireWords(SpaceViewMode)
{
    return {{{SpaceViewMode::list, "list"}, {SpaceViewMode::world, "world"}}};
}

// The mode's title in the current interface language.
QString modeTitle(SpaceViewMode mode);
