#pragma once

#include "api/schema/Schemas/AiCloud.h"

#include <QtCore/QString>

#include <optional>

// The decisions of the Today card for cloud AI that has run out: whether it
// shows, the energy points missing for the offered pack and the caption.
namespace AiLostRules {

// How long "Not now" puts the card away: three days, in seconds.
inline constexpr double postponeSeconds = 259200;

// "Not now" was pressed less than three days before `now` (both in seconds
// since 1970); a time stored in the future keeps the card away until three
// days after it.
bool postponed(double now, double laterAt);
// Not postponed, and the state last loaded says "lost".
bool shows(double now, double laterAt, const std::optional<Components::Schemas::AiCloud>& cloud);
// The points missing for the pack: none without a pack or while the balance
// is unknown (the service decides then), never below 0.
qint64 shortfall(const std::optional<Components::Schemas::AiCloud>& cloud, const std::optional<qint64>& balance);
// A failed purchase first, then the points missing, else where the text goes.
QString caption(bool failed, qint64 shortfall);

}  // namespace AiLostRules
