#pragma once

#include <functional>

// How hot the computer runs, as the engine judges whether it may work:
// `serious` and `critical` stop it. Linux gives no such state to programs,
// so it reads `nominal` unless a probe is installed (the tests install one).
enum class ThermalState { nominal, fair, serious, critical };

namespace ThermalStates {

// The state now. Safe from any thread.
ThermalState current();
// Replaces the probe; an empty one restores the default. Not to be called
// while an engine works.
void setProbe(std::function<ThermalState()> probe);
bool isHot(ThermalState state);

}  // namespace ThermalStates
