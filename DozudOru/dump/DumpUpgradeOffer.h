#pragma once

#include "api/schema/Schemas/AiEnergy.h"

#include <optional>

// What the brain dump's cloud choices offer: turning cloud AI on, when an
// active pack has requests left, or buying the cheapest pack with energy
// points (`shortBy`: the points the balance lacks).
struct DumpUpgradeOffer {
    enum class Kind { buy, enable };

    Kind kind = Kind::enable;
    qint64 size = 0;
    qint64 price = 0;
    qint64 shortBy = 0;

    bool operator==(const DumpUpgradeOffer&) const = default;

    // The offer for the account's AI energy and energy balance (none when
    // the balance could not be read: counted as 0); none without energy or
    // packs. Among packs of the lowest price the first wins.
    static std::optional<DumpUpgradeOffer> of(const std::optional<Components::Schemas::AiEnergy>& energy,
                                              std::optional<qint64> balance);
    // The offer needs no balance read: cloud AI only needs turning on.
    static bool needsBalance(const std::optional<Components::Schemas::AiEnergy>& energy);
};
