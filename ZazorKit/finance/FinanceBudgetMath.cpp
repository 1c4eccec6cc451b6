/*
 * Works on plain values: picks one budget by its spent percentage, holds a percentage to a bar's
 * width, and turns a goal's two money texts into a whole percentage.
 */
#include "ZazorKit/finance/FinanceBudgetMath.h"

#include "ZazorKit/finance/Money.h"
#include "ZazorKit/finance/MoneyChecked.h"

#include <algorithm>

namespace FinanceBudgetMath {

std::optional<Components::Schemas::FinanceBudget> hottest(const QList<Components::Schemas::FinanceBudget>& budgets)
{
    const Components::Schemas::FinanceBudget* choice = nullptr;
    for (const auto& budget : budgets) {
        // The comparison is strict, so percentages 80, 95, 95 give the second budget, not the
        // third.
        if (!choice || budget.progress.percent > choice->progress.percent)
            choice = &budget;
    }
    return choice ? std::optional(*choice) : std::nullopt;
}

qint64 bar(qint64 percent)
{
    return std::clamp<qint64>(percent, 0, 100);
}

qint64 saved(const Components::Schemas::GoalMoney& goal)
{
    const std::optional<Money::Amount> target = Money::minor(goal.target.amount);
    if (!target || *target <= 0 || !goal.saved)
        return 0;
    const std::optional<Money::Amount> have = Money::minor(*goal.saved);
    if (!have || *have <= 0)
        return 0;
    // Saved beyond a hundredth of the 128-bit range is past any target.
    Money::Amount hundredfold = 0;
    if (!MoneyChecked::multiply(*have, 100, hundredfold))
        return 100;
    // Integer division drops the fraction: 1000 saved of 3000 gives 100000 / 3000 = 33, and 4000
    // of 3000 gives 133, held to 100.
    return static_cast<qint64>(std::min<Money::Amount>(hundredfold / *target, 100));
}

}  // namespace FinanceBudgetMath
