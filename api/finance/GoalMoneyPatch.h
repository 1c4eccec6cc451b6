#pragma once

#include "api/schema/Schemas/GoalMoneyInput.h"

#include <optional>

// The change of a goal's money part: "money" is always written, null when
// there is none (which takes the money part away).
struct GoalMoneyPatch {
    std::optional<Components::Schemas::GoalMoneyInput> money;

    QJsonValue toJson() const;
};
