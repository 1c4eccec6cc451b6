#pragma once

#include "api/records/Look.h"
#include "api/records/LookSlot.h"
#include "api/records/WireWords.h"

#include <QtCore/QString>

#include <optional>

// The nine drawn scenes that stand for a space's or circle's look where no
// uploaded image applies, in the order the look sheet offers them.
enum class LookPreset { dawn, meadow, forest, sea, hearth, garden, city, sunset, night };

constexpr std::array<std::pair<LookPreset, const char*>, 9> wireWords(LookPreset)
{
    return {{{LookPreset::dawn, "dawn"},
             {LookPreset::meadow, "meadow"},
             {LookPreset::forest, "forest"},
             {LookPreset::sea, "sea"},
             {LookPreset::hearth, "hearth"},
             {LookPreset::garden, "garden"},
             {LookPreset::city, "city"},
             {LookPreset::sunset, "sunset"},
             {LookPreset::night, "night"}}};
}

namespace LookPresets {

// The look's own preset when its word names one; otherwise the preset of the
// space kind; otherwise sunset.
LookPreset resolve(const std::optional<Look>& look, const std::optional<QString>& spaceKind);

// Which uploaded image fills the slot: the thumbnail falls back on the
// banner, the banner on nothing. None: draw the preset.
std::optional<LookSlot> imageSlot(LookSlot slot, const std::optional<Look>& look);

}  // namespace LookPresets
