#pragma once

#include "api/records/WireWords.h"

// What the signed-in user does with a share that concerns them; the word is
// the last segment of the action's path.
enum class FinanceShareAction { accept, decline, leave };

constexpr std::array<std::pair<FinanceShareAction, const char*>, 3> wireWords(FinanceShareAction)
{
    return {{{FinanceShareAction::accept, "accept"},
             {FinanceShareAction::decline, "decline"},
             {FinanceShareAction::leave, "leave"}}};
}
