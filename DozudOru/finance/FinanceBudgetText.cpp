/*
 * Builds the texts and the amount that describe a budget, from the budget itself and, for its
 * title, the finance overview. The functions keep no state. left() is their shared base:
 * showsPerDay() and caption() both read the remainder through it, so they agree on whether money
 * is left.
 */
#include "DozudOru/finance/FinanceBudgetText.h"

#include "DozudOru/finance/FinanceText.h"
#include "l10n/generated/Finance.h"

using Components::Schemas::FinanceBudget;
using Components::Schemas::FinanceBudgetPeriod;
using Components::Schemas::FinanceBudgetScope;

namespace finance_budget_text {

const QString separator = QStringLiteral(" · ");

}  // namespace finance_budget_text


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
    // Reached for an unnamed budget without a target, and also while there is no overview or the
    // overview does not list the target.
    return L10n::Finance::Budgets::all();
}

QString FinanceBudgetText::subtitle(const FinanceBudget& budget)
{
    namespace B = L10n::Finance::Budgets;
    QStringList words{budget.period == FinanceBudgetPeriod::week ? B::Periods::week() : B::Periods::month()};
    // An unnamed budget borrows its title from its category or object, so the scope word tells
    // which of them the title means.
    if (!budget.name) {
        switch (budget.scope) {
        case FinanceBudgetScope::all: words.append(B::Scopes::all()); break;
        case FinanceBudgetScope::category: words.append(B::Scopes::category()); break;
        case FinanceBudgetScope::object: words.append(B::Scopes::object()); break;
        }
    }
    words.append(B::daysLeft(budget.progress.daysLeft));
    return words.join(finance_budget_text::separator);
}

Money::Amount FinanceBudgetText::left(const FinanceBudget& budget)
{
    // An unreadable amount thus counts as exactly used up: caption() words it as left, not as
    // over, and showsPerDay() is false.
    return Money::minor(budget.progress.left).value_or(0);
}

bool FinanceBudgetText::showsPerDay(const FinanceBudget& budget)
{
    return budget.economy && left(budget) >= 1;
}

QString FinanceBudgetText::caption(const FinanceBudget& budget)
{
    namespace B = L10n::Finance::Budgets;
    const QString& asset = budget.limit.asset;
    const Money::Amount remaining = left(budget);
    QString words;
    // A remainder of -2500 is passed on as 2500, since the wording itself says it is over. A
    // saving budget gets no per-day part here; showsPerDay() decides about that line separately.
    if (remaining < 0)
        words = B::over(FinanceText::formatFinanceMinor(-remaining, asset));
    else if (budget.economy)
        words = B::left(FinanceText::formatFinanceMinor(remaining, asset));
    else
        words = B::left(FinanceText::formatFinanceMinor(remaining, asset)) + finance_budget_text::separator +
                B::perDay(FinanceText::formatFinanceAmount(budget.progress.perDay, asset));
    QStringList parts{words, B::forecast(FinanceText::formatFinanceAmount(budget.progress.forecast, asset))};
    if (!budget.progress.missing.isEmpty())
        parts.append(B::noRate(budget.progress.missing.join(QStringLiteral(", "))));
    return parts.join(finance_budget_text::separator);
}
