#pragma once

// Haptic feedback; the desktop has none, so a tap does nothing.
namespace Haptics {

void tap();

}  // namespace Haptics
