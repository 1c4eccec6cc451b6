/*
 * Defines the accessor functions through which the rest of the program reads its colours, each
 * returning a reference to one colour pair, light value first and dark value second, or to a
 * module's set of three such pairs. Two macros write the function bodies, and the rows below
 * supply the names and values. An object is built on the first call to its accessor and then lives
 * until the program exits, so a caller may keep the reference, as ZazorStyle::setLabelColor
 * requires. The accessors don't depend on one another and can be called in any order. Both macros
 * are undefined at the end, so new rows belong above that point.
 */
#include "design-system/ZazorTokens.h"

// Function-local statics give the once-only, thread-safe creation.
#define ZAZOR_TOKEN(name, light, dark)                                                           \
    const DynamicColor& name()                                                                   \
    {                                                                                            \
        static const DynamicColor color(QStringLiteral(light), QStringLiteral(dark));           \
        return color;                                                                            \
    }

// The three initialisers are positional, so their order here has to follow that of ModuleColors.
// The vivid value is passed as both light and dark, which keeps that colour the same in both
// appearances. QStringLiteral accepts only string literals, so a row can't pass a variable or a
// computed colour.
#define ZAZOR_MODULE(name, inkLight, inkDark, tintLight, tintDark, vivid)                        \
    const ModuleColors& name()                                                                   \
    {                                                                                            \
        static const ModuleColors colors{                                                        \
            DynamicColor(QStringLiteral(inkLight), QStringLiteral(inkDark)),                     \
            DynamicColor(QStringLiteral(tintLight), QStringLiteral(tintDark)),                   \
            DynamicColor(QStringLiteral(vivid), QStringLiteral(vivid))};                         \
        return colors;                                                                           \
    }

namespace ZazorTokens {

// Both values are plain strings, so swapping them still compiles and merely exchanges the
// appearances. Change a fill together with its foreground: primary goes from #B04E2A under white
// to #F29A70 under #1A120D, while accent keeps #F2B84B and so has a dark foreground in both.
// focusRing repeats primary's values as its own literals and doesn't follow a change to primary.
ZAZOR_TOKEN(background, "#FBF7F1", "#15110E")
ZAZOR_TOKEN(surface, "#FFFFFF", "#1F1915")
ZAZOR_TOKEN(surface2, "#F4EDE4", "#2A231E")
ZAZOR_TOKEN(border, "#E6DCCF", "#3A302A")
ZAZOR_TOKEN(borderStrong, "#948579", "#7D7166")
ZAZOR_TOKEN(text, "#2B211B", "#F6EFE7")
ZAZOR_TOKEN(textMuted, "#6A5D53", "#C2B5A9")
ZAZOR_TOKEN(primary, "#B04E2A", "#F29A70")
ZAZOR_TOKEN(primaryForeground, "#FFFFFF", "#1A120D")
ZAZOR_TOKEN(accent, "#F2B84B", "#F2B84B")
ZAZOR_TOKEN(accentForeground, "#2B211B", "#1A120D")
ZAZOR_TOKEN(secondary, "#1F5B4B", "#6FBFA6")
ZAZOR_TOKEN(secondaryForeground, "#FFFFFF", "#0E1F1A")
ZAZOR_TOKEN(success, "#2C7A4B", "#6FCF97")
ZAZOR_TOKEN(successForeground, "#FFFFFF", "#1A120D")
ZAZOR_TOKEN(successSubtle, "#DFF8E6", "#112D1D")
ZAZOR_TOKEN(warning, "#975F00", "#F4C063")
ZAZOR_TOKEN(warningForeground, "#FFFFFF", "#1A120D")
ZAZOR_TOKEN(warningSubtle, "#FFEDD7", "#32240A")
ZAZOR_TOKEN(danger, "#B83A2E", "#FF8A7A")
ZAZOR_TOKEN(dangerForeground, "#FFFFFF", "#1A120D")
ZAZOR_TOKEN(dangerSubtle, "#FFE8E3", "#3A1D19")
ZAZOR_TOKEN(info, "#2F6B9E", "#8CC0F0")
ZAZOR_TOKEN(infoForeground, "#FFFFFF", "#1A120D")
ZAZOR_TOKEN(infoSubtle, "#DEF3FF", "#13283B")
ZAZOR_TOKEN(focusRing, "#B04E2A", "#F29A70")

ZAZOR_TOKEN(worldFloor, "#EFE0C8", "#3A2E23")
ZAZOR_TOKEN(worldFloorAlt, "#E4D0B0", "#2E2419")
ZAZOR_TOKEN(worldWall, "#F7EFE3", "#241C16")
ZAZOR_TOKEN(worldSky, "#D8E8F4", "#17222E")
ZAZOR_TOKEN(worldGrass, "#CBE0BB", "#202C1C")
ZAZOR_TOKEN(worldGrassAlt, "#B6D2A3", "#192315")
ZAZOR_TOKEN(worldWallShade, "#EDE0CE", "#1C1611")
ZAZOR_TOKEN(worldStone, "#E2E2DA", "#32322C")
ZAZOR_TOKEN(worldStoneAlt, "#D2D2C7", "#282823")
ZAZOR_TOKEN(worldWarm, "#F3DFC9", "#3D2F24")
ZAZOR_TOKEN(worldWarmAlt, "#E7CCAD", "#31251B")
ZAZOR_TOKEN(worldCool, "#DDE6EC", "#25303A")
ZAZOR_TOKEN(worldCoolAlt, "#C9D7E1", "#1D2730")
ZAZOR_TOKEN(worldWallSand, "#F2E4CB", "#2A2118")
ZAZOR_TOKEN(worldWallSky, "#E4EEF6", "#1C2630")
ZAZOR_TOKEN(worldWallMint, "#E1EFE2", "#1B2720")
ZAZOR_TOKEN(worldWallRose, "#F5E4E5", "#2B1F21")

namespace Modules {
// For example, tasks() holds ink #8A5601 on light and #EBB16C on dark, tint #FBEEDF and #3E290F,
// and vivid #B67405 for both. Ink is the darker of ink and tint in light, and the lighter in dark.
ZAZOR_MODULE(tasks, "#8A5601", "#EBB16C", "#FBEEDF", "#3E290F", "#B67405")
ZAZOR_MODULE(calendar, "#A03F3C", "#FDA19A", "#FEEBE9", "#442321", "#CF5A55")
ZAZOR_MODULE(goals, "#40731A", "#9FCE85", "#E9F4E4", "#233319", "#5A9830")
ZAZOR_MODULE(cycle, "#9A3E67", "#F6A0C1", "#FFEAF1", "#41232F", "#C75989")
ZAZOR_MODULE(wishlist, "#8B4486", "#E6A4E0", "#FAEAF8", "#3C243A", "#B55FAF")
ZAZOR_MODULE(finance, "#047554", "#73D4AC", "#E2F6EC", "#103627", "#079C71")
ZAZOR_MODULE(subscriptionsCards, "#6F4FA1", "#C8AEFA", "#F2EDFF", "#322843", "#936CD0")
ZAZOR_MODULE(home, "#9D4616", "#F9A782", "#FEECE4", "#422518", "#CC622B")
ZAZOR_MODULE(garage, "#006C97", "#71C9FA", "#E1F3FF", "#103243", "#028FC7")
ZAZOR_MODULE(pets, "#766202", "#D4BD67", "#F5F0DE", "#362D0D", "#9D8301")
ZAZOR_MODULE(aiChat, "#475CAD", "#A4BBFF", "#EAF0FF", "#242C47", "#627DDE")
ZAZOR_MODULE(wiki, "#735F4F", "#CDBAAB", "#F6EEE8", "#342C26", "#977F6D")
ZAZOR_MODULE(access, "#057176", "#56D3DA", "#DEF6F7", "#023538", "#04979D")
} // namespace Modules

} // namespace ZazorTokens

#undef ZAZOR_TOKEN
#undef ZAZOR_MODULE
