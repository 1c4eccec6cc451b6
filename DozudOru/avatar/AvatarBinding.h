#pragma once

#include "api/records/AvatarTraits.h"

#include <functional>

// An avatar the editor's host owns: how to read it and how to write it.
struct AvatarBinding {
    std::function<AvatarTraits()> get;
    std::function<void(const AvatarTraits&)> set;
};
