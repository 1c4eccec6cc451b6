#pragma once

#include "ZazorKit/finance/FinanceAccountTotal.h"
#include "ZazorKit/finance/FinanceCategoryOption.h"
#include "ZazorKit/finance/FinanceMonthTotals.h"
#include "ZazorKit/finance/Money.h"
#include "api/schema/Schemas/FinanceAccount.h"
#include "api/schema/Schemas/FinanceCategory.h"
#include "api/schema/Schemas/FinanceOperation.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>

#include <optional>

// The sums the finance screens show, as pure functions of the records.
namespace FinanceMath {

// Actual operations only: expenses and every fee go to `spent` and their
// category (the empty id without one), incomes to `income`, transfers add
// their fee alone. Amounts that do not read are skipped; amounts that cannot
// be converted (or would overflow the sum) are skipped and their codes
// reported in `missing`, unless the amount is zero.
MonthTotals monthTotals(const QList<Components::Schemas::FinanceOperation>& operations, const QString& base,
                        const Money::Rates& rates);

// The balances of the accounts that are not archived, in the base asset;
// balances that do not read are skipped, those without a usable rate named
// in `missing` unless they are zero ("0" or "00" alike).
AccountTotal accountTotal(const QList<Components::Schemas::FinanceAccount>& accounts, const QString& base,
                          const Money::Rates& rates);

// The first balance of the code in the account; 0 without one.
Money::Amount balance(const Components::Schemas::FinanceAccount* account, const QString& code);
Money::Amount balance(const std::optional<Components::Schemas::FinanceAccount>& account, const QString& code);

// Planned operations from a day before `now` on, earliest first, at most `limit`.
QList<Components::Schemas::FinanceOperation> upcoming(const QList<Components::Schemas::FinanceOperation>& operations,
                                                      const QDateTime& now, qint64 limit);

// The categories of the kind that are not archived, depth first, each child
// after its parent behind one "— " per level. A category reached twice (a
// repeated id, a loop) is listed once.
QList<CategoryOption> categoryOptions(const QList<Components::Schemas::FinanceCategory>& categories,
                                      Components::Schemas::FinanceCategory::KindPayload kind);

// The number of categories on the way up from `of` (1 for a root), stopping
// at a missing parent or a repetition.
qint64 depth(const QList<Components::Schemas::FinanceCategory>& categories, const std::optional<QString>& of);

}  // namespace FinanceMath
