#pragma once

#include "api/schema/Schemas/WorldConfig.h"

#include <QCoro/QCoroTask>

#include <optional>

class AppData;

namespace WorldConfigLoad {

// The world configuration of the editing sheets: the public one through the
// online client while the workspace is the guest's, else the user's own;
// none when it does not load. Reads nothing of `data` after the wait.
QCoro::Task<std::optional<Components::Schemas::WorldConfig>> load(AppData& data);

}  // namespace WorldConfigLoad
