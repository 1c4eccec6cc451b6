/*
 * Turns a budget into editable fields and the fields back into a body for creating or a patch for
 * changing it. prepared() fills the form, the caller then edits the fields, and limitMinor() and
 * complete() decide whether there is anything to send. Whether `budget` is set tells an edit from
 * a new budget.
 */
#include "DozudOru/finance/FinanceBudgetForm.h"

#include "ZazorKit/finance/GraphemeText.h"
#include "ZazorKit/finance/Money.h"
#include "api/records/ObjectID.h"

using Components::Schemas::CreateFinanceBudgetBody;

FinanceBudgetForm FinanceBudgetForm::prepared(std::optional<Budget> budget, const std::optional<QString>& baseAsset)
{
    FinanceBudgetForm form;
    // A new form keeps the member defaults: monthly, by category, with no category picked and no
    // amount, so it is incomplete until both are given.
    if (!budget) {
        form.asset = baseAsset.value_or(QStringLiteral("RUB"));
        return form;
    }
    form.name = budget->name.value_or(QString());
    form.asset = budget->limit.asset;
    form.amount = Money::amountText(budget->limit.amount, budget->limit.asset);
    form.period = budget->period;
    form.scope = budget->scope;
    form.categoryId = budget->categoryId.value_or(QString());
    form.objectId = budget->objectId.value_or(QString());
    form.economy = budget->economy;
    // A budget without a threshold of its own becomes 0, which createBody() and patch() turn back
    // into no value.
    form.warnAt = budget->warnAt.value_or(0);
    // The move comes last because the lines above still read the budget.
    form.budget = std::move(budget);
    return form;
}

void FinanceBudgetForm::setName(const QString& text)
{
    name = GraphemeText::firstCharacters(text, 60);
}

std::optional<QString> FinanceBudgetForm::limitMinor() const
{
    // Text that can't be read throws, and the form treats that like zero: no limit yet. In an
    // asset with two decimals, 1500 gives "150000".
    try {
        const Money::Amount value = Money::parseAmount(amount, Money::assetInfo(asset).decimals);
        if (value <= 0)
            return std::nullopt;
        return Money::minorText(value);
    } catch (...) {
        return std::nullopt;
    }
}

bool FinanceBudgetForm::complete() const
{
    if (!limitMinor())
        return false;
    switch (scope) {
    case Scope::category: return !categoryId.isEmpty();
    case Scope::object: return !objectId.isEmpty();
    case Scope::all: return true;
    }
    // Reached just for a scope value outside the three named ones.
    return false;
}

QStringList FinanceBudgetForm::assetChoices(const std::optional<QString>& baseAsset,
                                            const QList<Components::Schemas::FinanceAccount>& activeAccounts) const
{
    QStringList codes{baseAsset.value_or(QStringLiteral("RUB"))};
    for (const auto& account : activeAccounts) {
        for (const auto& entry : account.assets) {
            if (!codes.contains(entry.code))
                codes.append(entry.code);
        }
    }
    // The edited budget may use an asset that no active account holds any more; without this its
    // own asset would be missing from the choices.
    if (budget && !codes.contains(budget->limit.asset))
        codes.append(budget->limit.asset);
    return codes;
}

std::optional<CreateFinanceBudgetBody> FinanceBudgetForm::createBody(const QDateTime& now) const
{
    const std::optional<QString> limit = limitMinor();
    if (!complete() || !limit)
        return std::nullopt;
    CreateFinanceBudgetBody body;
    body.id = ObjectID::make(now);
    const QString trimmed = GraphemeText::spacesTrimmed(name);
    if (!trimmed.isEmpty())
        body.name = trimmed;
    body.period = period;
    body.limit = {*limit, asset};
    body.scope = scope;
    // The form remembers a category picked before the scope was switched, so the id is sent only
    // when the scope still calls for it.
    if (scope == Scope::category)
        body.categoryId = categoryId;
    if (scope == Scope::object)
        body.objectId = objectId;
    body.economy = economy;
    if (warnAt >= 1)
        body.warnAt = warnAt;
    return body;
}

// Carries the version of the budget the form was prepared from. Where createBody() leaves a value
// out, this clears it: moving from a category to the whole spending clears the category id.
std::optional<FinanceBudgetPatch> FinanceBudgetForm::patch() const
{
    const std::optional<QString> limit = limitMinor();
    if (!budget || !complete() || !limit)
        return std::nullopt;
    const QString trimmed = GraphemeText::spacesTrimmed(name);
    const auto setOrClear = [](bool set, const QString& value) {
        return set ? Patch<QString>::set(value) : Patch<QString>::clear();
    };
    // Every member is restated, so the change always carries the whole budget.
    return FinanceBudgetPatch(budget->version, setOrClear(!trimmed.isEmpty(), trimmed), period,
                              FinanceBudgetPatch::Limit{*limit, asset}, scope,
                              setOrClear(scope == Scope::category, categoryId),
                              setOrClear(scope == Scope::object, objectId), economy,
                              warnAt >= 1 ? Patch<qint64>::set(warnAt) : Patch<qint64>::clear());
}

// Ignores the other fields, so edits not yet saved are not sent along and the form need not be
// complete.
FinanceBudgetPatch FinanceBudgetForm::archivePatch() const
{
    FinanceBudgetPatch patch(budget ? budget->version : 0);
    patch.archived = !(budget && budget->archived);
    return patch;
}
