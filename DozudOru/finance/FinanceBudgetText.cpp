#include "DozudOru/finance/FinanceBudgetText.h"

#include "l10n/generated/Finance.h"

QString FinanceBudgetText::title(const Components::Schemas::FinanceBudget& budget,
                                 const std::optional<Components::Schemas::FinanceOverview>& overview)
{
    if (budget.name)
        return *budget.name;
    if (overview) {
        for (const auto& category : overview->categories) {
            if (budget.categoryId && category.id == *budget.categoryId)
                return category.name;
        }
        for (const auto& object : overview->objects) {
            if (budget.objectId && object.id == *budget.objectId)
                return object.name;
        }
    }
    return L10n::Finance::Budgets::all();
}
