#pragma once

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

}  // namespace FinanceBudgetText
