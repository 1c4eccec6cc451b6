#pragma once

#include "api/records/WireWords.h"

// The colour theme of a surface; travels as its case name.
enum class ThemeMode { system, light, dark };

constexpr std::array<std::pair<ThemeMode, const char*>, 3> wireWords(ThemeMode)
{
    return {{{ThemeMode::system, "system"}, {ThemeMode::light, "light"}, {ThemeMode::dark, "dark"}}};
}
