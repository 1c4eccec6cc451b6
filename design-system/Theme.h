#pragma once

#include "design-system/DynamicColor.h"

// The names screens use for colours, spacing and corner radii. Each colour
// is the very token it names (the same object), so it follows the
// appearance with it; only borderStrongSoft is a token at reduced opacity.
// Tokens without a name here (borderStrong, the status foregrounds and
// subtle tints, info, focusRing, most world colours) are read from
// ZazorTokens directly.
namespace Theme {

const DynamicColor& background();
const DynamicColor& surface();
const DynamicColor& surface2();
const DynamicColor& border();
const DynamicColor& floorLight();
const DynamicColor& floorDark();
const DynamicColor& wall();
const DynamicColor& wallShade();
const DynamicColor& sky();
const DynamicColor& grass();
const DynamicColor& grassDark();
const DynamicColor& borderStrongSoft();
const DynamicColor& text();
const DynamicColor& textMuted();
const DynamicColor& primary();
const DynamicColor& primaryForeground();
const DynamicColor& accent();
const DynamicColor& secondary();
const DynamicColor& warning();
const DynamicColor& success();
const DynamicColor& danger();

// Spacing steps, in points (logical pixels).
namespace Space {
inline constexpr double xs = 4;
inline constexpr double s = 8;
inline constexpr double m = 12;
inline constexpr double l = 16;
inline constexpr double xl = 24;
} // namespace Space

// Corner radii, in points.
namespace Radius {
inline constexpr double control = 14;
inline constexpr double card = 16;
} // namespace Radius

} // namespace Theme
