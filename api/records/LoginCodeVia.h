#pragma once

#include "api/records/WireWords.h"

// The delivery a sign-in code request asks for. "auto" is a C++ keyword, so its
// case carries a leading underscore.
enum class LoginCodeVia { _auto, email };

constexpr std::array<std::pair<LoginCodeVia, const char*>, 2> wireWords(LoginCodeVia)
{
    return {{{LoginCodeVia::_auto, "auto"}, {LoginCodeVia::email, "email"}}};
}
