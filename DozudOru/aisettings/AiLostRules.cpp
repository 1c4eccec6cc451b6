/*
 * Pure functions of their arguments: time, state and balance are passed in by the caller.
 */
#include "DozudOru/aisettings/AiLostRules.h"

#include "DozudOru/aisettings/AiSettingsRules.h"
#include "l10n/generated/Dump.h"

namespace AiLostRules {

bool postponed(double now, double laterAt)
{
    // Pressed at 1000, the card is away at 260199 (259199 s later) and back at 260200, exactly
    // three days on.
    return now - laterAt < postponeSeconds;
}

bool shows(double now, double laterAt, const std::optional<Components::Schemas::AiCloud>& cloud)
{
    return !postponed(now, laterAt) && cloud && cloud->state == Components::Schemas::AiCloud::StatePayload::lost;
}

qint64 shortfall(const std::optional<Components::Schemas::AiCloud>& cloud, const std::optional<qint64>& balance)
{
    // Returns before the price is looked at.
    if (!balance)
        return 0;
    const qint64 price = cloud && cloud->pack ? cloud->pack->price : 0;
    return AiSettingsRules::shortfall(price, balance);
}

QString caption(bool failed, qint64 shortfall)
{
    if (failed)
        return L10n::Dump::Upgrade::failed();
    if (shortfall < 1)
        return L10n::Dump::Upgrade::note();
    return L10n::Dump::Upgrade::short_(AiSettingsRules::count(shortfall));
}

}  // namespace AiLostRules
