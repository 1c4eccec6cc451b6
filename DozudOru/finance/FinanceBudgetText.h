#pragma once

#include "ZazorKit/finance/Money.h"
#include "api/schema/Schemas/FinanceBudget.h"
#include "api/schema/Schemas/FinanceOverview.h"

#include <QtCore/QString>

#include <optional>

// How a budget is named where it is shown.
namespace FinanceBudgetText {

// Its own name; else the name of its category, else of its object, in the
// overview; else "All spending".
QString title(const Components::Schemas::FinanceBudget& budget,
              const std::optional<Components::Schemas::FinanceOverview>& overview);
// The period, the scope when the budget has no name, and the days left.
QString subtitle(const Components::Schemas::FinanceBudget& budget);
// The left amount in minor units; 0 when the text is no whole number.
Money::Amount left(const Components::Schemas::FinanceBudget& budget);
// Whether the card shows the large per-day line: saving with money left.
bool showsPerDay(const Components::Schemas::FinanceBudget& budget);
// What is left or over, the forecast and the assets without a rate.
QString caption(const Components::Schemas::FinanceBudget& budget);

}  // namespace FinanceBudgetText
