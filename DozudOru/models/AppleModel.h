#pragma once

#include "api/records/WireWords.h"

// The system's own on-device language model.
namespace AppleModel {

// Whether it can answer: only `ready` can.
enum class Status { ready, unsupportedOS, notEligible, notEnabled, notReady, language };

constexpr std::array<std::pair<Status, const char*>, 6> wireWords(Status)
{
    return {{{Status::ready, "ready"},
             {Status::unsupportedOS, "unsupportedOS"},
             {Status::notEligible, "notEligible"},
             {Status::notEnabled, "notEnabled"},
             {Status::notReady, "notReady"},
             {Status::language, "language"}}};
}

}  // namespace AppleModel
