/*
 * Answers how hot the computer is by asking a replaceable probe, with an atomic flag that spares
 * callers the lock while none is installed.
 */
#include "llama-engine/ThermalState.h"

#include <atomic>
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

// Read by llama.cpp's abort check after every step of a decode: without a
// probe the answer needs no lock.
std::atomic<bool>& probing()
{
    static std::atomic<bool> installed = false;
    return installed;
}

}  // namespace thermal_state

ThermalState ThermalStates::current()
{
    if (!thermal_state::probing().load(std::memory_order_acquire))
        return ThermalState::nominal;
    const std::lock_guard guard(thermal_state::lock());
    const std::function<ThermalState()>& probe = thermal_state::probe();
    // Checked again under the lock, since the probe may have been removed after the flag was read.
    return probe ? probe() : ThermalState::nominal;
}

void ThermalStates::setProbe(std::function<ThermalState()> probe)
{
    const std::lock_guard guard(thermal_state::lock());
    // The flag must be taken before the move below, which leaves the probe's content unspecified.
    thermal_state::probing().store(bool(probe), std::memory_order_release);
    thermal_state::probe() = std::move(probe);
}

bool ThermalStates::isHot(ThermalState state)
{
    return state == ThermalState::serious || state == ThermalState::critical;
}
