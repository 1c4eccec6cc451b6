#pragma once

#include "api/finance/FinanceOutbox.h"
#include "api/schema/Schemas/FinanceOperation.h"
#include "api/schema/Schemas/FinanceOverview.h"

#include <QtCore/QString>

#include <optional>

// What the rows of operations and of entries waiting on this device say:
// names looked up in the overview by id (archived records included, the
// first equal id wins), pieces joined with " · ".
namespace FinanceRowRules {

enum class Tone { text, success, muted };

struct Amount {
    QString text;
    Tone tone = Tone::text;
};

// A transfer is "from → to"; else the note, the category, or a fallback.
QString title(Components::Schemas::FinanceOperationKind kind, const QString& fromAccount,
              const std::optional<QString>& toAccount, const std::optional<QString>& note,
              const std::optional<QString>& categoryId, const Components::Schemas::FinanceOverview& overview);
QString title(const Components::Schemas::FinanceOperation& operation, const Components::Schemas::FinanceOverview& overview);
QString title(const FinanceOutbox::Entry& entry, const Components::Schemas::FinanceOverview& overview);
QString meta(const Components::Schemas::FinanceOperation& operation, const Components::Schemas::FinanceOverview& overview);
// The from leg: expenses negated, incomes with "+", transfers unsigned.
// The most negative amount, which cannot be negated, shows as it is.
Amount amount(Components::Schemas::FinanceOperationKind kind, const QString& minorText, const QString& asset);
// The pending row's status: the failure, or the waiting text with the source.
QString pendingStatus(const FinanceOutbox::Entry& entry);
// "Import", "Wallet", "Bank notification"; none for manual and assistant ones.
std::optional<QString> sourceText(Components::Schemas::FinanceSource source);

QString accountName(const Components::Schemas::FinanceOverview& overview, const QString& id);
std::optional<QString> categoryName(const Components::Schemas::FinanceOverview& overview, const std::optional<QString>& id);

}  // namespace FinanceRowRules
