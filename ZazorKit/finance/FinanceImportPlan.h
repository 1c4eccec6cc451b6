#pragma once

#include "ZazorKit/finance/FinanceImportOption.h"
#include "api/schema/Schemas/ApplyFinanceImportBody.h"
#include "api/schema/Schemas/FinanceImport.h"
#include "api/schema/Schemas/FinanceImportAccountDecision.h"
#include "api/schema/Schemas/FinanceImportCategoryDecision.h"
#include "api/schema/Schemas/FinanceImportPreview.h"
#include "api/schema/Schemas/FinanceOverview.h"

#include <QtCore/QList>
#include <QtCore/QLocale>
#include <QtCore/QMap>

// The choices of a bank-statement import: where each statement category
// and account goes, the two bulk actions, the rows left to review, the apply
// body and the progress of a running import. Pure functions over values.
namespace FinanceImportPlan {

using PreviewCategory = Components::Schemas::FinanceImportPreview::CategoriesPayloadPayload;
using PreviewAccount = Components::Schemas::FinanceImportPreview::AccountsPayloadPayload;
using CategoryDecision = Components::Schemas::FinanceImportCategoryDecision;
using AccountDecision = Components::Schemas::FinanceImportAccountDecision;
using CategoryDecisions = QMap<QString, CategoryDecision>;
using AccountDecisions = QMap<QString, AccountDecision>;

// New names are held to this many UTF-16 code units.
constexpr qsizetype nameLimit = 60;

// The whole characters of the text that fit `limit` code units.
QString clip(const QString& text, qsizetype limit);

// The option value a decision stands for.
QString targetValue(const CategoryDecision& decision);

// Where a statement category's rows can go: own names first, then the
// user's categories in label order (the comparison of the desktop's
// `locale`), spending on a close person or the car, and transfers.
QList<Option> targetOptions(const PreviewCategory& category, const Components::Schemas::FinanceOverview& overview,
                            const QLocale& locale = QLocale::system());

// The decision after picking `value`; `closeOnes` names a close-ones
// category to create when the user has none.
CategoryDecision applyTarget(const PreviewCategory& category, const CategoryDecision& decision, const QString& value,
                             const Components::Schemas::FinanceOverview& overview, const QString& closeOnes);

// The rows of the categories whose decision asks for review.
qint64 reviewCount(const QList<PreviewCategory>& categories, const CategoryDecisions& decisions);

// Every statement category kept as a category of its own.
CategoryDecisions allOwn(const QList<PreviewCategory>& categories, const CategoryDecisions& decisions,
                         const Components::Schemas::FinanceOverview& overview);

// Every decision marked as correct.
CategoryDecisions allOk(const CategoryDecisions& decisions);

// The accounts that hold the asset, then the others, then a new account.
QList<Option> accountOptions(const QString& asset, const Components::Schemas::FinanceOverview& overview);

AccountDecision chooseAccount(const PreviewAccount& account, const AccountDecision& decision, const QString& value,
                              const Components::Schemas::FinanceOverview& overview);

// The apply request: the decisions of the preview's accounts and categories
// in preview order (transfers without object or tag), and the hints.
Components::Schemas::ApplyFinanceImportBody body(const AccountDecisions& accounts,
                                                 const CategoryDecisions& categories,
                                                 const QList<Components::Schemas::FinanceImportHintKey>& hints,
                                                 const Components::Schemas::FinanceImportPreview& preview);

// The share of a running import already recorded, 0 to 1.
double progress(const Components::Schemas::FinanceImport& import);

}  // namespace FinanceImportPlan
