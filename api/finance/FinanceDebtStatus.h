/*
 * Pairs each filter value with its wire text; a new value needs its pair and a larger array size.
 */
#pragma once

#include "api/records/WireWords.h"

// The filter of the debts list.
enum class FinanceDebtStatus { open, settled, all };

constexpr std::array<std::pair<FinanceDebtStatus, const char*>, 3> wireWords(FinanceDebtStatus)
{
    return {{{FinanceDebtStatus::open, "open"}, {FinanceDebtStatus::settled, "settled"}, {FinanceDebtStatus::all, "all"}}};
}
