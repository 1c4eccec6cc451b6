#pragma once

// Haptic feedback; the desktop has none, so a tap does nothing.
namespace Haptics {

void tap();
// The feedback of a completed task.
void success();

}  // namespace Haptics
