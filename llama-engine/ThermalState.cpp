#include "llama-engine/ThermalState.h"

#include <mutex>

namespace thermal_state {

std::mutex& lock()
{
    static std::mutex mutex;
    return mutex;
}

std::function<ThermalState()>& probe()
{
    static std::function<ThermalState()> installed;
    return installed;
}

}  // namespace thermal_state

ThermalState ThermalStates::current()
{
    const std::lock_guard guard(thermal_state::lock());
    const std::function<ThermalState()>& probe = thermal_state::probe();
    return probe ? probe() : ThermalState::nominal;
}

void ThermalStates::setProbe(std::function<ThermalState()> probe)
{
    const std::lock_guard guard(thermal_state::lock());
    thermal_state::probe() = std::move(probe);
}

bool ThermalStates::isHot(ThermalState state)
{
    return state == ThermalState::serious || state == ThermalState::critical;
}
