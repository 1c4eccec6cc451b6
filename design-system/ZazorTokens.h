#pragma once

#include "design-system/DynamicColor.h"

// The raw colour tokens: each one a dynamic colour made once on first use
// (thread-safe) and kept for the life of the process. Screens mostly use
// Theme; the world painters read the world tokens, the spaces list and the
// finance screens the module sets.
namespace ZazorTokens {

// Interface colours.
const DynamicColor& background();
const DynamicColor& surface();
const DynamicColor& surface2();
const DynamicColor& border();
const DynamicColor& borderStrong();
const DynamicColor& text();
const DynamicColor& textMuted();
const DynamicColor& primary();
const DynamicColor& primaryForeground();
const DynamicColor& accent();
const DynamicColor& accentForeground();
const DynamicColor& secondary();
const DynamicColor& secondaryForeground();
const DynamicColor& success();
const DynamicColor& successForeground();
const DynamicColor& successSubtle();
const DynamicColor& warning();
const DynamicColor& warningForeground();
const DynamicColor& warningSubtle();
const DynamicColor& danger();
const DynamicColor& dangerForeground();
const DynamicColor& dangerSubtle();
const DynamicColor& info();
const DynamicColor& infoForeground();
const DynamicColor& infoSubtle();
const DynamicColor& focusRing();

// World colours of the drawn scenes.
const DynamicColor& worldFloor();
const DynamicColor& worldFloorAlt();
const DynamicColor& worldWall();
const DynamicColor& worldSky();
const DynamicColor& worldGrass();
const DynamicColor& worldGrassAlt();
const DynamicColor& worldWallShade();
const DynamicColor& worldStone();
const DynamicColor& worldStoneAlt();
const DynamicColor& worldWarm();
const DynamicColor& worldWarmAlt();
const DynamicColor& worldCool();
const DynamicColor& worldCoolAlt();
const DynamicColor& worldWallSand();
const DynamicColor& worldWallSky();
const DynamicColor& worldWallMint();
const DynamicColor& worldWallRose();

// The colours of one product module: its strong colour, its soft
// background and its saturated colour (the same in both appearances).
struct ModuleColors {
    DynamicColor ink;
    DynamicColor tint;
    DynamicColor vivid;
};

// One set per module, all three colours made together on first use.
namespace Modules {
const ModuleColors& tasks();
const ModuleColors& calendar();
const ModuleColors& goals();
const ModuleColors& cycle();
const ModuleColors& wishlist();
const ModuleColors& finance();
const ModuleColors& subscriptionsCards();
const ModuleColors& home();
const ModuleColors& garage();
const ModuleColors& pets();
const ModuleColors& aiChat();
const ModuleColors& wiki();
const ModuleColors& access();
} // namespace Modules

} // namespace ZazorTokens
