#pragma once

#include "api/records/WireWords.h"

// Where a sign-in code was delivered.
enum class LoginCodeChannel { app, email };

constexpr std::array<std::pair<LoginCodeChannel, const char*>, 2> wireWords(LoginCodeChannel)
{
    return {{{LoginCodeChannel::app, "app"}, {LoginCodeChannel::email, "email"}}};
}
