#pragma once

#include "api/records/WireWords.h"

// The field of an item that someone is editing.
enum class EditingField { title, notes, steps, schedule };

constexpr std::array<std::pair<EditingField, const char*>, 4> wireWords(EditingField)
{
    return {{{EditingField::title, "title"},
             {EditingField::notes, "notes"},
             {EditingField::steps, "steps"},
             {EditingField::schedule, "schedule"}}};
}
