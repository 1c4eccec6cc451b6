#pragma once

#include "design-system/DynamicColor.h"

// The colours of a goal's contributors: five tokens in turn, so that a
// person has the same colour in the bar and in the detail's list.
namespace GoalPalette {

const DynamicColor& color(int position);

}  // namespace GoalPalette
