/*
 * Passes each colour name on to a function of ZazorTokens and returns the reference that it gives.
 * Only borderStrongSoft holds a colour of its own.
 */
#include "design-system/Theme.h"

#include "design-system/ZazorTokens.h"

namespace Theme {

const DynamicColor& background() { return ZazorTokens::background(); }
const DynamicColor& surface() { return ZazorTokens::surface(); }
const DynamicColor& surface2() { return ZazorTokens::surface2(); }
const DynamicColor& border() { return ZazorTokens::border(); }
// From here to grassDark the names differ from the tokens behind them: floorDark is worldFloorAlt
// and grassDark is worldGrassAlt, so a search for uses of a world colour needs both names.
const DynamicColor& floorLight() { return ZazorTokens::worldFloor(); }
const DynamicColor& floorDark() { return ZazorTokens::worldFloorAlt(); }
const DynamicColor& wall() { return ZazorTokens::worldWall(); }
const DynamicColor& wallShade() { return ZazorTokens::worldWallShade(); }
const DynamicColor& sky() { return ZazorTokens::worldSky(); }
const DynamicColor& grass() { return ZazorTokens::worldGrass(); }
const DynamicColor& grassDark() { return ZazorTokens::worldGrassAlt(); }

const DynamicColor& borderStrongSoft()
{
    // withOpacity gives a new object, and the function returns a reference, so the object has to
    // be static to outlive the call. It is made once, on first use.
    static const DynamicColor color = ZazorTokens::borderStrong().withOpacity(0.35);
    return color;
}

const DynamicColor& text() { return ZazorTokens::text(); }
const DynamicColor& textMuted() { return ZazorTokens::textMuted(); }
const DynamicColor& primary() { return ZazorTokens::primary(); }
const DynamicColor& primaryForeground() { return ZazorTokens::primaryForeground(); }
const DynamicColor& accent() { return ZazorTokens::accent(); }
const DynamicColor& secondary() { return ZazorTokens::secondary(); }
const DynamicColor& warning() { return ZazorTokens::warning(); }
const DynamicColor& success() { return ZazorTokens::success(); }
const DynamicColor& danger() { return ZazorTokens::danger(); }

} // namespace Theme
