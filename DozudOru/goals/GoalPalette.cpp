/*
 * Maps a contributor's position to a theme colour; GoalRules::paletteIndex must yield 0 to 4, as
 * the array access checks no bounds.
 */
#include "DozudOru/goals/GoalPalette.h"

#include "ZazorKit/goals/GoalRules.h"
#include "design-system/Theme.h"

#include <array>

const DynamicColor& GoalPalette::color(int position)
{
    static const std::array<const DynamicColor*, 5> palette{&Theme::primary(), &Theme::success(), &Theme::warning(),
                                                            &Theme::accent(), &Theme::secondary()};
    return *palette[GoalRules::paletteIndex(position)];
}
