#pragma once

// Hand-written until the schema generator makes Components::Schemas; the
// generated enumeration, with the same names, takes the place of this file.

#include "api/records/WireWords.h"

namespace Components::Schemas {

enum class AnalyticsPlatform { web, ios, android, macos };

constexpr std::array<std::pair<AnalyticsPlatform, const char*>, 4> wireWords(AnalyticsPlatform)
{
    return {{{AnalyticsPlatform::web, "web"},
             {AnalyticsPlatform::ios, "ios"},
             {AnalyticsPlatform::android, "android"},
             {AnalyticsPlatform::macos, "macos"}}};
}

inline QString toRaw(AnalyticsPlatform value)
{
    return ::toRaw(value);
}

}  // namespace Components::Schemas
