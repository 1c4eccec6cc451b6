/*
 * Lists the kinds of item and pairs each with its word in JSON.
 */
#pragma once

#include "api/records/WireWords.h"

// What kind of item it is.
enum class ItemType { task, shopping, event, wish, note };

// Stored items contain these words, so renaming one changes the stored format.
constexpr std::array<std::pair<ItemType, const char*>, 5> wireWords(ItemType)
{
    return {{{ItemType::task, "task"},
             {ItemType::shopping, "shopping"},
             {ItemType::event, "event"},
             {ItemType::wish, "wish"},
             {ItemType::note, "note"}}};
}
