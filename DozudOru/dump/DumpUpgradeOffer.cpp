/*
 * Chooses between enabling cloud AI, buying a pack and offering nothing, as a pure function of
 * energy and balance.
 */
#include "DozudOru/dump/DumpUpgradeOffer.h"

#include <algorithm>

// True exactly when of() would reach its buy branch, so the two conditions must change together.
bool DumpUpgradeOffer::needsBalance(const std::optional<Components::Schemas::AiEnergy>& energy)
{
    return energy && !(energy->active && energy->left > 0) && !energy->packs.isEmpty();
}

std::optional<DumpUpgradeOffer> DumpUpgradeOffer::of(const std::optional<Components::Schemas::AiEnergy>& energy,
                                                     std::optional<qint64> balance)
{
    if (!energy)
        return std::nullopt;
    if (energy->active && energy->left > 0)
        return DumpUpgradeOffer{Kind::enable, 0, 0, 0};
    if (energy->packs.isEmpty())
        return std::nullopt;
    // min_element keeps the first of equal prices.
    const auto cheapest = std::min_element(energy->packs.cbegin(), energy->packs.cend(),
                                           [](const auto& a, const auto& b) { return a.price < b.price; });
    // At a price of 300, a balance of 120 leaves 180 short, 500 leaves 0, and an unknown balance
    // leaves 300.
    return DumpUpgradeOffer{Kind::buy, cheapest->size, cheapest->price,
                            std::max<qint64>(0, cheapest->price - balance.value_or(0))};
}
