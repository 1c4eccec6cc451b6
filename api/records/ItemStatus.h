#pragma once

#include "api/records/WireWords.h"

// Where an item stands: not done, completed, or put away.
enum class ItemStatus { open, done, archived };

constexpr std::array<std::pair<ItemStatus, const char*>, 3> wireWords(ItemStatus)
{
    return {{{ItemStatus::open, "open"}, {ItemStatus::done, "done"}, {ItemStatus::archived, "archived"}}};
}
