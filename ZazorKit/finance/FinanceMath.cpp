/*
 * Computes the figures of the finance screens from operations, accounts and categories. Amounts
 * arrive as minor-unit texts, are parsed by Money::minor, converted to the base asset by BaseRates
 * and added with overflow checks; an asset that cannot be converted or added is named in a
 * `missing` list while the rest still counts. monthTotals feeds MonthSums one operation at a time
 * and then takes its result, whereas accountTotal uses BaseRates directly. The category functions
 * walk parent links and remember visited ids, so cyclic data cannot trap them.
 */
#include "ZazorKit/finance/FinanceMath.h"

#include "ZazorKit/finance/MoneyChecked.h"

#include <QtCore/QHash>
#include <QtCore/QSet>

#include <algorithm>

namespace finance_math {

using Components::Schemas::FinanceCategory;
using Components::Schemas::FinanceOperation;
using Money::Amount;

// In seconds: a planned operation stays in the upcoming list for one day after its time.
constexpr qint64 upcomingGrace = 86400;

// Only the plain "0" of an empty balance is never missing: a zero written
// otherwise ("00", "-0") was still left out for want of a rate.
void noteMissing(QStringList& missing, const QString& code, const QString& amountText)
{
    // Each code is listed once, in the order the failures occur.
    if (amountText != u"0" && !missing.contains(code))
        missing.append(code);
}

// Money::inBase for many amounts: each asset's plan is found once.
class BaseRates {
public:
    // Keeps references, not copies: `base` and `rates` must outlive the object.
    BaseRates(const QString& base, const Money::Rates& rates) : m_base(base), m_rates(rates) {}

    bool convert(Amount amount, const QString& asset, Amount& out)
    {
        // The base asset needs no rate, so its amounts count even when the rates are empty.
        if (asset == m_base) {
            out = amount;
            return true;
        }
        // An asset without a plan is stored too, as an empty optional, so a failed search is not
        // repeated for its next amount.
        auto plan = m_plans.find(asset);
        if (plan == m_plans.end())
            plan = m_plans.insert(asset, MoneyChecked::basePlan(asset, m_base, m_rates));
        return *plan && MoneyChecked::convert(amount, (*plan)->fromDecimals, (*plan)->toDecimals, (*plan)->rate, out);
    }

private:
    const QString& m_base;
    const Money::Rates& m_rates;
    QHash<QString, std::optional<MoneyChecked::BasePlan>> m_plans;
};

// The month's running sums; a part that cannot be counted leaves them as
// they were and names its code.
class MonthSums {
public:
    MonthSums(const QString& base, const Money::Rates& rates) : m_rates(base, rates) {}

    void spend(const QString& amountText, const QString& asset, const QString& category)
    {
        Amount amount = 0;
        if (!inBase(amountText, asset, amount))
            return;
        Amount spent = 0;
        // One look-up per amount: the sum is written where it was found.
        auto found = m_categories.find(category);
        // A new category enters the map only after both sums succeed, so a failed amount leaves no
        // empty category behind.
        const bool fresh = found == m_categories.end();
        Amount current = fresh ? 0 : *found;
        // Both sums are worked out in locals before either is stored. If only one were written,
        // the total spent would no longer equal the sum of the categories.
        if (!MoneyChecked::add(m_totals.spent, amount, spent) || !MoneyChecked::add(current, amount, current)) {
            noteMissing(m_totals.missing, asset, amountText);
            return;
        }
        m_totals.spent = spent;
        if (fresh) {
            m_order.append(category);
            m_categories.insert(category, current);
        } else {
            *found = current;
        }
    }

    void earn(const QString& amountText, const QString& asset)
    {
        Amount amount = 0;
        if (!inBase(amountText, asset, amount))
            return;
        if (!MoneyChecked::add(m_totals.income, amount, m_totals.income))
            noteMissing(m_totals.missing, asset, amountText);
    }

    FinanceMath::MonthTotals result()
    {
        // The hash has no order of its own, so m_order supplies first-seen order, and the stable
        // sort keeps it among equal sums: A 50, B 90, C 50 becomes B, A, C. Call this once, after
        // the last amount, because it appends to m_totals.
        for (const QString& id : std::as_const(m_order))
            m_totals.byCategory.append({id, m_categories.value(id)});
        std::stable_sort(m_totals.byCategory.begin(), m_totals.byCategory.end(),
                         [](const auto& a, const auto& b) { return a.second > b.second; });
        return m_totals;
    }

private:
    bool inBase(const QString& amountText, const QString& asset, Amount& out)
    {
        // A text that is not an amount is skipped without being named as missing; only a failed
        // conversion is.
        const std::optional<Amount> amount = Money::minor(amountText);
        if (!amount)
            return false;
        if (!m_rates.convert(*amount, asset, out)) {
            noteMissing(m_totals.missing, asset, amountText);
            return false;
        }
        return true;
    }

    BaseRates m_rates;
    FinanceMath::MonthTotals m_totals;
    QHash<QString, Amount> m_categories;
    QStringList m_order;
};

// Kept categories by parent id, in input order; roots under the empty key
// are told apart by `roots`.
struct CategoryTree {
    QList<const FinanceCategory*> roots;
    QHash<QString, QList<const FinanceCategory*>> children;
};

// The tree points into `categories`, which must outlive it unchanged. Archived categories and
// those of the other kind are dropped here.
CategoryTree treeOf(const QList<FinanceCategory>& categories, FinanceCategory::KindPayload kind)
{
    CategoryTree tree;
    for (const FinanceCategory& category : categories) {
        if (category.archived || category.kind != kind)
            continue;
        if (category.parentId)
            tree.children[*category.parentId].append(&category);
        else
            tree.roots.append(&category);
    }
    return tree;
}

// Writes a category before its children, depth first, with one dash per level: a grandchild of a
// root gets "— — " before its name. A child is reached only through its parent's id, so it is not
// listed when that parent is not.
void listBranch(const CategoryTree& tree, const FinanceCategory& category, int level, QSet<QString>& visited,
                QList<FinanceMath::CategoryOption>& out)
{
    // Stops repeated ids and parent loops, which would otherwise recurse without end.
    if (visited.contains(category.id))
        return;
    visited.insert(category.id);
    QString label;
    for (int i = 0; i < level; ++i)
        label += QStringLiteral("\u2014 ");
    out.append({category.id, label + category.name});
    const auto found = tree.children.constFind(category.id);
    if (found == tree.children.cend())
        return;
    for (const FinanceCategory* child : *found)
        listBranch(tree, *child, level + 1, visited, out);
}

}  // namespace finance_math

namespace FinanceMath {

namespace math = finance_math;

MonthTotals monthTotals(const QList<Components::Schemas::FinanceOperation>& operations, const QString& base,
                        const Money::Rates& rates)
{
    using Components::Schemas::FinanceOperationKind;
    using Components::Schemas::FinanceOperationStatus;
    math::MonthSums sums(base, rates);
    for (const auto& operation : operations) {
        if (operation.status != FinanceOperationStatus::actual)
            continue;
        // Counted before the kind is looked at, so the fee of any actual operation is spending,
        // under its own category: an expense of 1000 with a fee of 50 in the base asset spends
        // 1050. Without a category, the amount goes under the empty id.
        if (operation.fee)
            sums.spend(operation.fee->amount, operation.fee->asset, operation.fee->categoryId.value_or(QString()));
        if (operation.kind == FinanceOperationKind::income)
            sums.earn(operation.from.amount, operation.from.asset);
        else if (operation.kind == FinanceOperationKind::expense)
            sums.spend(operation.from.amount, operation.from.asset, operation.categoryId.value_or(QString()));
    }
    return sums.result();
}

AccountTotal accountTotal(const QList<Components::Schemas::FinanceAccount>& accounts, const QString& base,
                          const Money::Rates& rates)
{
    AccountTotal result;
    math::BaseRates converter(base, rates);
    for (const auto& account : accounts) {
        if (account.archived)
            continue;
        for (const auto& held : account.balances) {
            const std::optional<Money::Amount> amount = Money::minor(held.amount);
            if (!amount)
                continue;
            Money::Amount converted = 0;
            // A balance that cannot be converted and one that would overflow the total are treated
            // alike: the code is named and the loop goes on.
            if (!converter.convert(*amount, held.code, converted)
                || !MoneyChecked::add(result.total, converted, result.total))
                math::noteMissing(result.missing, held.code, held.amount);
        }
    }
    return result;
}

// A null account, an unknown code and an unreadable amount all give 0, so the caller cannot tell
// them from an empty balance.
Money::Amount balance(const Components::Schemas::FinanceAccount* account, const QString& code)
{
    if (!account)
        return 0;
    for (const auto& held : account->balances) {
        if (held.code == code)
            return Money::minor(held.amount).value_or(0);
    }
    return 0;
}

Money::Amount balance(const std::optional<Components::Schemas::FinanceAccount>& account, const QString& code)
{
    return balance(account ? &*account : nullptr, code);
}

QList<Components::Schemas::FinanceOperation> upcoming(const QList<Components::Schemas::FinanceOperation>& operations,
                                                      const QDateTime& now, qint64 limit)
{
    const QDateTime earliest = now.addSecs(-math::upcomingGrace);
    QList<Components::Schemas::FinanceOperation> kept;
    for (const auto& operation : operations) {
        if (operation.status == Components::Schemas::FinanceOperationStatus::planned && operation.at >= earliest)
            kept.append(operation);
    }
    std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.at < b.at; });
    // Cut after sorting, so the earliest operations remain: a limit of 3 on 5 kept leaves the
    // first three. A negative limit gives an empty list.
    if (limit < kept.size())
        kept.resize(std::max<qint64>(limit, 0));
    return kept;
}

QList<CategoryOption> categoryOptions(const QList<Components::Schemas::FinanceCategory>& categories,
                                      Components::Schemas::FinanceCategory::KindPayload kind)
{
    const math::CategoryTree tree = math::treeOf(categories, kind);
    QList<CategoryOption> options;
    // Shared by all roots, so an id appears once in the whole list.
    QSet<QString> visited;
    for (const auto* root : tree.roots)
        math::listBranch(tree, *root, 0, visited, options);
    return options;
}

// Counts the category itself: a root is 1, its child 2, and an unknown or absent id 0. With A and
// B as each other's parent, the visited set ends the walk at 2.
qint64 depth(const QList<Components::Schemas::FinanceCategory>& categories, const std::optional<QString>& of)
{
    qint64 count = 0;
    QSet<QString> visited;
    std::optional<QString> current = of;
    while (current) {
        const auto found = std::find_if(categories.cbegin(), categories.cend(),
                                        [&](const auto& category) { return category.id == *current; });
        if (found == categories.cend() || visited.contains(*current))
            break;
        visited.insert(*current);
        ++count;
        current = found->parentId;
    }
    return count;
}

}  // namespace FinanceMath
