#pragma once

// Puts the finance screen where the finance route leads.
namespace FinanceRoute {

void install();

}  // namespace FinanceRoute
