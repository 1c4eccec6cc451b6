#pragma once

#include "api/schema/Schemas/FinanceBudget.h"
#include "api/schema/Schemas/GoalMoney.h"

#include <QtCore/QList>

#include <optional>

// The budget and piggy-bank rules of the finance screens.
namespace FinanceBudgetMath {

// The budget with the greatest spent percentage, the earliest among equals.
std::optional<Components::Schemas::FinanceBudget> hottest(const QList<Components::Schemas::FinanceBudget>& budgets);

// A progress bar's width in percent: the percentage held to 0–100.
qint64 bar(qint64 percent);

// The saved share of a money goal in whole percent, 0–100; 0 when the
// target or the saved amount is not a positive minor-unit text.
qint64 saved(const Components::Schemas::GoalMoney& goal);

}  // namespace FinanceBudgetMath
