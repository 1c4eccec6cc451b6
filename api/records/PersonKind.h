#pragma once

#include "api/records/WireWords.h"

// Who a person of a circle is.
enum class PersonKind { adult, child, pet };

constexpr std::array<std::pair<PersonKind, const char*>, 3> wireWords(PersonKind)
{
    return {{{PersonKind::adult, "adult"}, {PersonKind::child, "child"}, {PersonKind::pet, "pet"}}};
}
