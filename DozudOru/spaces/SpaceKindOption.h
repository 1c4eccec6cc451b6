#pragma once

#include "api/records/WireWords.h"

#include <QtCore/QString>

// The kinds a user can give a space; the raw value is the word stored as
// the space's kind. Any other kind word ("personal", empty) is no option.
enum class SpaceKindOption { home, dacha, trip, project, other };

constexpr std::array<std::pair<SpaceKindOption, const char*>, 5> wireWords(SpaceKindOption)
{
    return {{{SpaceKindOption::home, "home"},
             {SpaceKindOption::dacha, "dacha"},
             {SpaceKindOption::trip, "trip"},
             {SpaceKindOption::project, "project"},
             {SpaceKindOption::other, "other"}}};
}

// The kind's picture, one character drawn as text.
QString kindSymbol(SpaceKindOption kind);
// The kind's name in the current interface language.
QString kindName(SpaceKindOption kind);
