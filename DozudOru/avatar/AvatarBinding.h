#pragma once

#include "api/records/AvatarSpec.h"

#include <functional>

// An avatar the editor's host owns: how to read it and how to write it.
struct AvatarBinding {
    std::function<AvatarSpec()> get;
    std::function<void(const AvatarSpec&)> set;
};
